/*
 * Builds the window's controls from layout entries. build picks a factory by kind, and
 * create_control then names, sizes and labels the control and ties it to its label. Edit boxes
 * take their colours and alignment from a table looked up by kind. Their border comes from a proxy
 * style that sets the frame width, which the height rule later reads back. Labels and their
 * controls may be created in either order; each creation retries the pairs that name it.
 */
#include "ui/controls.h"

#include <qdrawutil.h>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProxyStyle>
#include <QPushButton>

#include "calc/material_catalogue.h"
#include "ui/image_button.h"
#include "ui/integer_edit.h"
#include "ui/material_combo.h"
#include "ui/painted_label.h"
#include "ui/panel_frame.h"
#include "ui/qt_text.h"
#include "ui/status_bar.h"

namespace ui {
namespace {

// Colours and alignment of the four kinds of edit box.
struct EditLook {
  ControlKind kind;
  Rgb text;
  Rgb background;
  Qt::Alignment alignment;
};
// Searched by kind in edit_look; the first entry also serves any kind not listed.
constexpr EditLook EDIT_LOOKS[] = {
    {ControlKind::summary_box, {255, 255, 0}, {0, 0, 0}, Qt::AlignLeft},
    {ControlKind::result_box, {255, 0, 0}, {0, 0, 0}, Qt::AlignCenter},
    {ControlKind::clothes_number_box, {255, 255, 255}, {0, 128, 0}, Qt::AlignCenter},
    {ControlKind::weapon_number_box, {255, 255, 255}, {0, 136, 255}, Qt::AlignCenter},
};

// The two border depths of the single-line boxes: a one-pixel shallow sunken
// edge around results, a two-pixel sunken edge around typed input.
constexpr int RESULT_EDGE = 1;
constexpr int INPUT_EDGE = 2;

// Makes the frame width depth_ pixels and draws both the line edit's panel and its frame as one
// sunken panel filled with the palette's base colour, so paint_edit's background shows inside the
// border.
class SunkenEdgeStyle : public QProxyStyle {
 public:
  explicit SunkenEdgeStyle(int depth) : depth_(depth) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option,
                  const QWidget* widget) const override {
    // The box's content margins and single_line_height both read this width, so they follow the
    // chosen depth.
    if (metric == PM_DefaultFrameWidth) return depth_;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element != PE_PanelLineEdit && element != PE_FrameLineEdit) {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
      return;
    }
    const QBrush fill = option->palette.base();
    // Depth 1 draws a one-pixel shaded panel; every other depth draws the two-pixel Windows-style
    // panel.
    if (depth_ == 1) {
      qDrawShadePanel(painter, option->rect, option->palette, true, 1, &fill);
    } else {
      qDrawWinPanel(painter, option->rect, option->palette, true, &fill);
    }
  }

 private:
  int depth_;
};

// Pixels taken back from the line edit's built-in text margin on each side.
constexpr int RESULT_MARGIN_TRIM = 3;

const EditLook& edit_look(ControlKind kind) {
  for (const EditLook& look : EDIT_LOOKS) {
    if (look.kind == kind) return look;
  }
  return EDIT_LOOKS[0];
}

QColor colour(Rgb rgb) { return QColor(rgb.r, rgb.g, rgb.b); }

// Applies the look to every colour group: the disabled summary box keeps its
// black background and yellow text.
void paint_edit(QWidget* box, const EditLook& look) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, colour(look.background));
  palette.setColor(QPalette::Text, colour(look.text));
  palette.setColor(QPalette::WindowText, Qt::black);  // the summary box's line border
  box->setPalette(palette);
}

QWidget* line_edit(const ControlLayout& entry, QWidget* parent) {
  const bool result = entry.kind == ControlKind::result_box;
  // Result boxes are plain read-only line edits; both number boxes are IntegerEdit.
  QLineEdit* box = result ? new QLineEdit(parent) : new IntegerEdit(parent);
  auto* edge = new SunkenEdgeStyle(result ? RESULT_EDGE : INPUT_EDGE);
  // Parented to the box so that it is deleted with the box, since setStyle does not take ownership
  // of the style.
  edge->setParent(box);
  box->setStyle(edge);
  const EditLook& look = edit_look(entry.kind);
  paint_edit(box, look);
  box->setAlignment(look.alignment);
  if (result) {
    box->setReadOnly(true);
    // The results ("Shap值 = 258", "45600 张图片") need the box's whole width.
    box->setTextMargins(-RESULT_MARGIN_TRIM, 0, -RESULT_MARGIN_TRIM, 0);
  }
  box->setText(qt_text(entry.text));
  // Puts the start of a text longer than the box in view.
  box->setCursorPosition(0);
  return box;
}

QWidget* summary_box(const ControlLayout& entry, QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  paint_edit(box, edit_look(entry.kind));
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  box->setLineWidth(1);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->document()->setDocumentMargin(1);
  box->setReadOnly(true);
  // Disabled and without focus, but paint_edit's colours apply to every colour group, and
  // create_control still names it for accessibility.
  box->setEnabled(false);
  box->setFocusPolicy(Qt::NoFocus);
  box->setPlainText(multi_line_text(entry.text));
  return box;
}

QWidget* combo_box(const ControlLayout& entry, QWidget* parent) {
  auto* combo = new MaterialCombo(parent);
  // Every kind other than weapon_combo lists the clothes materials.
  const auto kind = entry.kind == ControlKind::weapon_combo ? calc::MaterialKind::weapon
                                                            : calc::MaterialKind::clothes;
  for (const calc::MaterialEntry& material : calc::materials(kind))
    combo->addItem(qt_text(material.file_name));
  QPalette palette = combo->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  combo->setPalette(palette);
  return combo;
}

QWidget* label(const ControlLayout& entry, QWidget* parent) {
  // Any kind other than the weapon and clothes labels gets the title colours.
  const LabelColours& colours = entry.kind == ControlKind::weapon_label    ? WEAPON_LABEL_COLOURS
                                : entry.kind == ControlKind::clothes_label ? CLOTHES_LABEL_COLOURS
                                                                           : TITLE_LABEL_COLOURS;
  auto* painted = new PaintedLabel(colours, parent);
  painted->setText(qt_text(entry.text));
  return painted;
}

QWidget* toggle_button(const ControlLayout& entry, QWidget* parent) {
  auto* button = new QPushButton(qt_text(entry.text), parent);
  // Neither default nor auto-default, so Enter pressed in the window does not click it.
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

QWidget* build(const ControlLayout& entry, QWidget* parent, ClickSound& sound) {
  switch (entry.kind) {
    case ControlKind::status_bar:
      return new StatusBar(parent);
    case ControlKind::summary_box:
      return summary_box(entry, parent);
    case ControlKind::toggle_button:
      return toggle_button(entry, parent);
    case ControlKind::frame:
      return new PanelFrame(parent);
    case ControlKind::result_box:
    case ControlKind::weapon_number_box:
    case ControlKind::clothes_number_box:
      return line_edit(entry, parent);
    case ControlKind::image_button:
      return new ImageButton(sound, parent);
    case ControlKind::weapon_label:
    case ControlKind::clothes_label:
    case ControlKind::title_label:
      return label(entry, parent);
    case ControlKind::weapon_combo:
    case ControlKind::clothes_combo:
      return combo_box(entry, parent);
  }
  return nullptr;
}

// Ties a label to the control it names once both exist: the layout creates
// some labels before their control and some after.
void tie_label_buddies(const QWidget* parent, std::string_view created) {
  // Searches only the parent's direct children by object name; it gives null for a control not yet
  // created.
  auto sibling = [parent](std::string_view name) {
    return parent->findChild<QWidget*>(qt_text(name), Qt::FindDirectChildrenOnly);
  };
  for (const LabelBuddy& pair : LABEL_BUDDIES) {
    // Only pairs naming the control just created are tried. Whichever of label and control comes
    // second finds both and sets the buddy.
    if (created != pair.label && created != pair.control) continue;
    auto* label = qobject_cast<QLabel*>(sibling(pair.label));
    QWidget* control = sibling(pair.control);
    if (label && control) label->setBuddy(control);
  }
}

// A single-line box lower than its font's line height plus its edges is made that high.
int single_line_height(const QWidget* box, int height) {
  const int edge = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  // With an edge of 2 and a font height of 16, the minimum is 20: a layout height of 18 becomes
  // 20, while 24 stays 24.
  return std::max(height, box->fontMetrics().height() + 2 * edge);
}

}  // namespace

QWidget* create_control(const ControlLayout& entry, QWidget* parent, ClickSound& sound) {
  QWidget* control = build(entry, parent, sound);
  control->setObjectName(qt_text(entry.name));
  int height = entry.height;
  // Line edits grow to fit a line of text; combo boxes ignore the layout height and take their
  // size hint's height.
  if (qobject_cast<QLineEdit*>(control)) height = single_line_height(control, height);
  if (qobject_cast<QComboBox*>(control)) height = control->sizeHint().height();
  control->setGeometry(entry.left, entry.top, entry.width, height);
  // Focusable controls get an accessible name, and so does the summary box, which has no focus.
  if (control->focusPolicy() != Qt::NoFocus || entry.kind == ControlKind::summary_box) {
    control->setAccessibleName(accessible_name(entry.name));
  }
  // Must follow setObjectName, because tie_label_buddies finds siblings by their object names.
  tie_label_buddies(parent, entry.name);
  return control;
}

QString accessible_name(std::string_view control_name) {
  const QString name = qt_text(control_name);
  // Drops everything up to and including the first underscore, so "weapon_count" gives "count".
  // With no underscore, indexOf gives -1 and mid(0) keeps the whole name.
  return name.mid(name.indexOf(u'_') + 1);
}

}  // namespace ui
