#include "ui/window/control_factory.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "calc/material_catalogue.h"
#include "ui/controls/image_button.h"
#include "ui/controls/image_number_box.h"
#include "ui/controls/material_combo.h"
#include "ui/controls/painted_label.h"
#include "ui/controls/panel_frame.h"
#include "ui/controls/qt_text.h"
#include "ui/controls/status_bar.h"

namespace ui {
namespace {

constexpr Rgb BLACK{0, 0, 0};
constexpr Rgb WHITE{255, 255, 255};

// Colours and alignment of the edit boxes: the image-number boxes take their
// panel's colour as background.
struct EditLook {
  Rgb text;
  Rgb background;
  Qt::Alignment alignment;
};
constexpr EditLook SUMMARY_LOOK{{255, 255, 0}, BLACK, Qt::AlignLeft};
constexpr EditLook RESULT_LOOK{{255, 0, 0}, BLACK, Qt::AlignCenter};
constexpr EditLook number_look(const PanelDescription& panel) {
  return {WHITE, panel.accent, Qt::AlignCenter};
}

// The titles' gradient; the other labels run through their panel's colour.
constexpr LabelColours TITLE_COLOURS{{192, 192, 192}, BLACK, {192, 192, 192}};
constexpr LabelColours label_colours(const PanelDescription& panel) {
  return {WHITE, panel.accent, WHITE};
}

// Pixels taken back from the line edit's built-in text margin on each side:
// a result may run up to one pixel from the box's edge.
constexpr int RESULT_MARGIN_TRIM = 1;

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

void set_up_line_edit(QLineEdit* box, const ControlLayout& row, const EditLook& look) {
  paint_edit(box, look);
  box->setAlignment(look.alignment);
  box->setText(qt_text(row.text));
  box->setCursorPosition(0);
}

// A single-line box lower than its font's line height plus its edges is made that high.
int single_line_height(const QWidget* box, int height) {
  const int edge = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  return std::max(height, box->fontMetrics().height() + 2 * edge);
}

}  // namespace

StatusBar* make_status_bar(QWidget* parent) {
  return new StatusBar(qt_text(calc::STATUS_HINT_LABEL), qt_text(calc::STATUS_HINT),
                       STATUS_HINT_PANE_WIDTH, parent);
}

QPlainTextEdit* make_summary_box(const ControlLayout& row, QWidget* parent) {
  auto* box = new QPlainTextEdit(parent);
  paint_edit(box, SUMMARY_LOOK);
  box->setFrameStyle(QFrame::Box | QFrame::Plain);
  box->setLineWidth(1);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  box->document()->setDocumentMargin(1);
  box->setReadOnly(true);
  box->setEnabled(false);
  box->setFocusPolicy(Qt::NoFocus);
  box->setPlainText(multi_line_text(row.text));
  return box;
}

QPushButton* make_toggle_button(const ControlLayout& row, QWidget* parent) {
  auto* button = new QPushButton(qt_text(row.text), parent);
  button->setAutoDefault(false);
  button->setDefault(false);
  return button;
}

PanelFrame* make_frame(QWidget* parent) { return new PanelFrame(parent); }

QLineEdit* make_result_box(const ControlLayout& row, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  set_up_line_edit(box, row, RESULT_LOOK);
  box->setReadOnly(true);
  // The results ("Shap值 = 258", "45600 张图片") need nearly the box's whole width.
  box->setTextMargins(-RESULT_MARGIN_TRIM, 0, -RESULT_MARGIN_TRIM, 0);
  return box;
}

ImageNumberBox* make_image_number_box(const ControlLayout& row, const PanelDescription& panel,
                                      QWidget* parent) {
  auto* box = new ImageNumberBox(parent);
  set_up_line_edit(box, row, number_look(panel));
  return box;
}

ImageButton* make_image_button(sound::ClickPlayer& sound, QWidget* parent) {
  return new ImageButton(sound, parent);
}

MaterialCombo* make_combo(const PanelDescription& panel, QWidget* parent) {
  auto* combo = new MaterialCombo(parent);
  for (const calc::MaterialEntry& material : calc::materials(panel.kind))
    combo->addItem(qt_text(material.file_name));
  QPalette palette = combo->palette();
  palette.setColor(QPalette::Base, Qt::white);
  palette.setColor(QPalette::Text, Qt::black);
  palette.setColor(QPalette::ButtonText, Qt::black);
  combo->setPalette(palette);
  return combo;
}

PaintedLabel* make_label(const ControlLayout& row, const PanelDescription& panel, QWidget* parent) {
  auto* label = new PaintedLabel(
      row.kind == ControlKind::title ? TITLE_COLOURS : label_colours(panel), parent);
  label->setText(qt_text(row.text));
  return label;
}

void place(QWidget& control, const ControlLayout& row) {
  control.setObjectName(qt_text(row.name));
  int height = row.height;
  if (qobject_cast<QLineEdit*>(&control)) height = single_line_height(&control, height);
  if (qobject_cast<QComboBox*>(&control)) height = control.sizeHint().height();
  control.setGeometry(row.left, row.top, row.width, height);
  if (control.focusPolicy() != Qt::NoFocus || row.kind == ControlKind::summary_box) {
    control.setAccessibleName(accessible_name(row.name));
  }
}

QString accessible_name(std::string_view control_name) {
  const QString name = qt_text(control_name);
  return name.mid(name.indexOf(u'_') + 1);
}

}  // namespace ui
