#include "calc/texts.h"

namespace calc {

std::string image_count_text(std::int32_t max) {
  // The count is computed as a real and truncated; 64 bits hold it for any max.
  const auto count = static_cast<std::int64_t>(static_cast<double>(max) + 1.0);
  return std::to_string(count) + " 张图片";
}

std::string range_error_text(std::int32_t max) {
  return "请输入 0-" + std::to_string(max) + " 之间的数值！";
}

std::string shape_text(std::int32_t shape) { return "Shap值 = " + std::to_string(shape); }

std::string summary_text(std::string_view material_text, std::string_view image_text,
                         std::string_view result_text) {
  std::string summary = "当前选中素材：";
  summary.append(material_text);
  summary.append("\r\n选中图片编号：");
  summary.append(image_text);
  summary.append("\r\nDB数据库字段：");
  summary.append(result_text);
  return summary;
}

std::string display_unreachable_reason(std::string_view display) {
  std::string reason = "cannot connect to the X display \"";
  reason.append(display);
  reason.append("\" (is it running, and may this user open it?)");
  return reason;
}

std::string platform_missing_reason(std::string_view plugin) {
  std::string reason = "the window system plugin \"";
  reason.append(plugin);
  reason.append("\" is not installed (check QT_QPA_PLATFORM)");
  return reason;
}

}  // namespace calc
