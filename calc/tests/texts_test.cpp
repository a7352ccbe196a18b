// Exact bytes of every text, full-width punctuation and "\r\n" line breaks included.

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "calc/texts.h"
#include "test_support/test_support.h"

namespace calc {
namespace {

using test_support::utf8;

struct ConstantText {
  std::string_view name;
  std::string_view text;
  // The expected bytes as UTF-8 literals; utf8 turns them into a std::string so they can be
  // compared with the char text.
  std::u8string_view bytes;
};

class ConstantTextTest : public ::testing::TestWithParam<ConstantText> {};

// Copying the view into a std::string lets EXPECT_EQ compare whole contents and show both texts on
// failure.
TEST_P(ConstantTextTest, HasExactBytes) {
  EXPECT_EQ(std::string(GetParam().text), utf8(GetParam().bytes));
}

// Some constants share bytes, such as the two error captions and the two "0" texts, yet each is
// checked against its own row, so changing one alone is caught.
constexpr ConstantText CONSTANT_TEXTS[] = {
    {"window_title", WINDOW_TITLE, u8"ZEK_装备外观计算器 V1.1"},
    {"weapon_title", WEAPON_TITLE, u8"武器外观计算(盛大素材)"},
    {"clothes_title", CLOTHES_TITLE, u8"衣服外观计算(盛大素材)"},
    {"weapon_material_label", WEAPON_MATERIAL_LABEL, u8"武器素材"},
    {"clothes_material_label", CLOTHES_MATERIAL_LABEL, u8"衣服素材"},
    {"image_number_label", IMAGE_NUMBER_LABEL, u8"图片编号"},
    {"result_initial", RESULT_INITIAL, u8"DB字段Shap值"},
    {"image_number_initial", IMAGE_NUMBER_INITIAL, u8"0"},
    {"instructions_caption", INSTRUCTIONS_CAPTION, u8"软件使用说明"},
    {"credits_caption", CREDITS_CAPTION, u8"联系软件作者"},
    {"instructions_text", INSTRUCTIONS_TEXT,
     u8"①、支持同名 .PAK 文件的衣服和武器外观计算。\r\n"
     u8"②、计算显示结果为 DB数据库 字段的 Shap 值。\r\n"
     u8"③、软件只计算到盛大素材，如需扩展推荐新建 PAK 文件。"},
    {"credits_text", CREDITS_TEXT,
     u8"软件作者：ZEK 示例工作室（虚构）\r\n"
     u8"联系电话：000-0000-0000\r\n"
     u8"电子邮箱：zek.author@example.com"},
    {"status_hint_label", STATUS_HINT_LABEL, u8"提示："},
    {"status_hint", STATUS_HINT, u8"选择素材(或同名PAK),输入任意一张图片号开始计算。"},
    {"close_caption", CLOSE_CAPTION, u8"温馨提示："},
    {"close_question", CLOSE_QUESTION, u8"程序将要关闭，确定要关闭吗？"},
    {"range_error_caption", RANGE_ERROR_CAPTION, u8"错误警告："},
    {"range_reset_text", RANGE_RESET_TEXT, u8"0"},
    {"fatal_error_caption", FATAL_ERROR_CAPTION, u8"错误警告："},
    {"fatal_error_text", FATAL_ERROR_TEXT, u8"窗口系统发生无法恢复的错误，程序即将退出。"},
};
INSTANTIATE_TEST_SUITE_P(Constants, ConstantTextTest, ::testing::ValuesIn(CONSTANT_TEXTS),
                         test_support::RowName());

// The count is max + 1 images because numbering starts at 0: 45599 gives 45600, 0 gives 1, and -1
// gives 0.
TEST(TextFunctionTest, ImageCountText) {
  EXPECT_EQ(image_count_text(45599), utf8(u8"45600 张图片"));
  EXPECT_EQ(image_count_text(0), utf8(u8"1 张图片"));
  EXPECT_EQ(image_count_text(-1), utf8(u8"0 张图片"));
}

// The message names 0 and the highest image number as the bounds the range test uses.
TEST(TextFunctionTest, RangeErrorText) {
  EXPECT_EQ(range_error_text(2399), utf8(u8"请输入 0-2399 之间的数值！"));
  EXPECT_EQ(range_error_text(45599), utf8(u8"请输入 0-45599 之间的数值！"));
}

TEST(TextFunctionTest, ShapeText) {
  EXPECT_EQ(shape_text(101), utf8(u8"Shap值 = 101"));
  EXPECT_EQ(shape_text(0), utf8(u8"Shap值 = 0"));
  // -1789568 is what compute_shape gives for 2147483648.0 on Weapon.wzl, so negative results must
  // print with their sign.
  EXPECT_EQ(shape_text(-1789568), utf8(u8"Shap值 = -1789568"));
}

// Three labelled lines are joined by \r\n, with none after the last; empty parts still keep their
// labels.
TEST(TextFunctionTest, SummaryTextJoinsThreeLinesWithCrLf) {
  EXPECT_EQ(
      summary_text("Weapon2.wzl", "1200", utf8(u8"Shap值 = 101")),
      utf8(u8"当前选中素材：Weapon2.wzl\r\n选中图片编号：1200\r\nDB数据库字段：Shap值 = 101"));
  EXPECT_EQ(summary_text("", "", ""), utf8(u8"当前选中素材：\r\n选中图片编号：\r\nDB数据库字段："));
}

// Both reasons quote the name as given, even an empty one, and a name holding {} appears
// literally.
TEST(TextFunctionTest, FatalReasonsNameTheDisplayOrPlugin) {
  EXPECT_EQ(display_unreachable_reason(":1"),
            "cannot connect to the X display \":1\" (is it running, and may this user open it?)");
  EXPECT_EQ(display_unreachable_reason(""),
            "cannot connect to the X display \"\" (is it running, and may this user open it?)");
  EXPECT_EQ(platform_missing_reason("abc"),
            "the window system plugin \"abc\" is not installed (check QT_QPA_PLATFORM)");
  // A name that itself holds the mark is put in as it is.
  EXPECT_EQ(platform_missing_reason("{}"),
            "the window system plugin \"{}\" is not installed (check QT_QPA_PLATFORM)");
}

}  // namespace
}  // namespace calc
