#pragma once
// Every text the program shows, in UTF-8. The window code only places them.
// Lines inside one text are joined by "\r\n".

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

inline constexpr std::string_view WINDOW_TITLE = "ZEK_装备外观计算器 V1.1";

// Panel captions and initial contents.
inline constexpr std::string_view WEAPON_TITLE = "武器外观计算(盛大素材)";
inline constexpr std::string_view CLOTHES_TITLE = "衣服外观计算(盛大素材)";
inline constexpr std::string_view WEAPON_MATERIAL_LABEL = "武器素材";
inline constexpr std::string_view CLOTHES_MATERIAL_LABEL = "衣服素材";
inline constexpr std::string_view IMAGE_NUMBER_LABEL = "图片编号";
inline constexpr std::string_view RESULT_INITIAL = "DB字段Shap值";
inline constexpr std::string_view IMAGE_NUMBER_INITIAL = "0";

// The toggle's caption names what its next press shows.
inline constexpr std::string_view INSTRUCTIONS_CAPTION = "软件使用说明";
inline constexpr std::string_view CREDITS_CAPTION = "联系软件作者";
inline constexpr std::string_view INSTRUCTIONS_TEXT =
    "①、支持同名 .PAK 文件的衣服和武器外观计算。\r\n"
    "②、计算显示结果为 DB数据库 字段的 Shap 值。\r\n"
    "③、软件只计算到盛大素材，如需扩展推荐新建 PAK 文件。";
// The maker, a contact number and a mail address; all invented.
inline constexpr std::string_view CREDITS_TEXT =
    "软件作者：ZEK 示例工作室（虚构）\r\n"
    "联系电话：000-0000-0000\r\n"
    "电子邮箱：zek.author@example.com";

inline constexpr std::string_view STATUS_HINT_LABEL = "提示：";
inline constexpr std::string_view STATUS_HINT = "选择素材(或同名PAK),输入任意一张图片号开始计算。";

inline constexpr std::string_view CLOSE_CAPTION = "温馨提示：";
inline constexpr std::string_view CLOSE_QUESTION = "程序将要关闭，确定要关闭吗？";
inline constexpr std::string_view RANGE_ERROR_CAPTION = "错误警告：";
// What an image-number box holds after an out-of-range value.
inline constexpr std::string_view RANGE_RESET_TEXT = "0";

// Shown when the window system fails beyond recovery, before the process ends.
inline constexpr std::string_view FATAL_ERROR_CAPTION = "错误警告：";
inline constexpr std::string_view FATAL_ERROR_TEXT = "窗口系统发生无法恢复的错误，程序即将退出。";

// Reasons given on standard error, after "<program>: fatal error: ", when the
// window system fails. They name what the user can fix.
inline constexpr std::string_view NO_DISPLAY_SET_REASON =
    "no display to show the window on: DISPLAY is not set (start the program from a desktop "
    "session, or set DISPLAY)";
inline constexpr std::string_view DISPLAY_LOST_REASON = "the connection to the display was lost";
inline constexpr std::string_view OUT_OF_MEMORY_REASON = "out of memory";
inline constexpr std::string_view INTERNAL_ERROR_REASON = "unexpected internal error";

// Warnings on standard error, after "<program>: warning: ", when start-up
// cannot set something up and the program goes on without it.
inline constexpr std::string_view SIGNALS_NOT_CAUGHT_WARNING =
    "termination signals cannot be caught and will end the program without its orderly end";
inline constexpr std::string_view BROKEN_PIPE_WARNING =
    "SIGPIPE cannot be ignored: a lost display may end the program without a word";
inline constexpr std::string_view FLOATING_POINT_WARNING =
    "the floating-point environment cannot be reset to its default";

// The same, with "{}" where the display's or plugin's name goes.
inline constexpr std::string_view DISPLAY_UNREACHABLE_REASON =
    "cannot connect to the X display \"{}\" (is it running, and may this user open it?)";
inline constexpr std::string_view PLATFORM_MISSING_REASON =
    "the window system plugin \"{}\" is not installed (check QT_QPA_PLATFORM)";
std::string display_unreachable_reason(std::string_view display);
std::string platform_missing_reason(std::string_view plugin);

// "45600 张图片" for a file whose highest image number is 45599.
std::string image_count_text(std::int32_t max);

// "请输入 0-2399 之间的数值！"
std::string range_error_text(std::int32_t max);

// "Shap值 = 101"
std::string shape_text(std::int32_t shape);

// The three-line summary of the last calculation.
std::string summary_text(std::string_view material_text, std::string_view image_text,
                         std::string_view result_text);

}  // namespace calc
