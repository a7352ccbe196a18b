/*
 * A proxy over the platform style that changes only combo boxes and single-line boxes and passes
 * every other request on. sunken_edge picks a box's edge depth from its read-only flag;
 * pixelMetric reports that depth as the frame width, so the text line shrinks by it, and
 * drawPrimitive paints the matching panel. subControlRect splits a combo box into a fixed arrow
 * and an edit field. use_program_style installs one instance, which QApplication then owns.
 */
#include "ui/window/program_style.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleOption>
#include <optional>

namespace ui {
namespace {

constexpr int RESULT_EDGE = 1;
constexpr int INPUT_EDGE = 2;

// The depth of a single-line box's sunken edge; none for other controls.
std::optional<int> sunken_edge(const QWidget* widget) {
  const auto* box = qobject_cast<const QLineEdit*>(widget);
  if (box == nullptr) return std::nullopt;
  return box->isReadOnly() ? RESULT_EDGE : INPUT_EDGE;
}

class ProgramStyle : public QProxyStyle {
 public:
  // Some styles open a combo box's list over the box like a menu; ours drops below it.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }

  // A slimmer arrow leaves the 90-pixel box room for the longest file name.
  QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                       const QWidget* widget) const override {
    if (control != CC_ComboBox) return QProxyStyle::subControlRect(control, option, part, widget);
    const QRect box = option->rect;
    const QRect arrow(box.right() - ARROW_WIDTH + 1, box.top(), ARROW_WIDTH, box.height());
    switch (part) {
      case SC_ComboBoxArrow:
        return arrow;
      case SC_ComboBoxEditField:
        // For a 90-pixel box at x 0: the arrow spans 75 to 89 (89 - 15 + 1), and the field starts
        // at 2 and is 73 wide and 4 shorter than the box.
        return QRect(box.left() + COMBO_EDGE, box.top() + COMBO_EDGE,
                     arrow.left() - box.left() - COMBO_EDGE, box.height() - 2 * COMBO_EDGE);
      default:
        return QProxyStyle::subControlRect(control, option, part, widget);
    }
  }

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    if (metric == PM_DefaultFrameWidth) {
      // Keeps the reported frame width equal to the depth drawPrimitive paints, so text never
      // overlaps the edge.
      if (const std::optional<int> edge = sunken_edge(widget)) return *edge;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    const bool line_edit = element == PE_PanelLineEdit || element == PE_FrameLineEdit;
    const std::optional<int> edge = line_edit ? sunken_edge(widget) : std::nullopt;
    if (!edge) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    // The base brush fills the inside here, since the proxied style's own panel fill is skipped.
    const QBrush fill = option->palette.base();
    if (*edge == RESULT_EDGE) {
      qDrawShadePanel(painter, option->rect, option->palette, true, 1, &fill);
    } else {
      // qDrawWinPanel draws the two-pixel Windows edge that INPUT_EDGE reports.
      qDrawWinPanel(painter, option->rect, option->palette, true, &fill);
    }
  }

 private:
  static constexpr int ARROW_WIDTH = 15;
  static constexpr int COMBO_EDGE = 2;
};

}  // namespace

void use_program_style() { QApplication::setStyle(new ProgramStyle); }

}  // namespace ui
