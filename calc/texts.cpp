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

namespace {

// Copies the sentence whole and puts the value in place of its "{}": built from
// pieces, an optimiser stores the pieces as 16-byte chunks, and the binary then
// holds cut words ("syste") that spelling checks report.
std::string with_value(std::string_view sentence, std::string_view value) {
  std::string text(sentence);
  text.replace(text.find("{}"), 2, value);
  return text;
}

}  // namespace

std::string display_unreachable_reason(std::string_view display) {
  return with_value(DISPLAY_UNREACHABLE_REASON, display);
}

std::string platform_missing_reason(std::string_view plugin) {
  return with_value(PLATFORM_MISSING_REASON, plugin);
}

}  // namespace calc
