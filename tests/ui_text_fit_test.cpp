// Every text a fixed-size control can show lies whole inside its text area:
// read from the control's own pixels, the text drawn against nothing drawn,
// so no glyph may be cut by, or drawn over, the control's edges.

#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTest>
#include <functional>

#include "calc/image_number.h"
#include "calc/material_catalogue.h"
#include "calc/texts.h"
#include "support/window_test.h"
#include "ui/controls/painted_label.h"
#include "ui/controls/qt_text.h"

using test::find;
using ui::qt_text;

namespace {

// The first and last columns where two pictures of one control differ.
struct Columns {
  int left = -1;
  int right = -1;
  bool empty() const { return left < 0; }
};

Columns differing_columns(const QImage& a, const QImage& b) {
  Columns ink;
  for (int x = 0; x < a.width(); ++x) {
    for (int y = 0; y < a.height(); ++y) {
      if (a.pixel(x, y) == b.pixel(x, y)) continue;
      if (ink.empty()) ink.left = x;
      ink.right = x;
      break;
    }
  }
  return ink;
}

// One control of the window that shows a text: how to put a text in it, and
// the area its text must stay inside.
struct TextControl {
  QWidget* widget = nullptr;
  std::function<void(const QString&)> show;
  QRect area;
};

// The inside of a line edit's sunken edge.
QRect inside_edge(const QLineEdit* box) {
  const int edge = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
  return box->rect().adjusted(edge, edge, -edge, -edge);
}

QRect button_contents(const QPushButton* button) {
  QStyleOptionButton option;
  option.initFrom(button);
  option.text = button->text();
  return button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
}

QRect combo_field(const QComboBox* combo) {
  QStyleOptionComboBox option;
  option.initFrom(combo);
  option.editable = combo->isEditable();
  return combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField,
                                        combo);
}

// The status bar's panes have no name: "状态条1" and the pane's number.
TextControl text_control(const QWidget& window, const QString& name, int pane) {
  if (pane > 0) {
    auto* label =
        find<QStatusBar>(window, name.toStdString())->findChildren<QLabel*>().value(pane - 1);
    return {label, [label](const QString& text) { label->setText(text); }, label->contentsRect()};
  }
  QWidget* widget = find(window, name.toStdString());
  if (auto* box = qobject_cast<QLineEdit*>(widget))
    return {box, [box](const QString& text) { box->setText(text); }, inside_edge(box)};
  if (auto* label = qobject_cast<ui::PaintedLabel*>(widget)) {
    // Inside the one-pixel black border.
    return {label, [label](const QString& text) { label->setText(text); },
            label->rect().adjusted(1, 1, -1, -1)};
  }
  if (auto* button = qobject_cast<QPushButton*>(widget))
    return {button, [button](const QString& text) { button->setText(text); },
            button_contents(button)};
  if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    return {combo,
            [combo](const QString& text) { combo->setItemText(combo->currentIndex(), text); },
            combo_field(combo)};
  }
  return {};
}

}  // namespace

class TextFitTest : public test::WindowTest {
  Q_OBJECT

 private slots:
  void texts_lie_inside_their_controls_data();
  void texts_lie_inside_their_controls();
  void only_a_result_too_wide_is_made_smaller();
};

void TextFitTest::texts_lie_inside_their_controls_data() {
  QTest::addColumn<QString>("control");
  QTest::addColumn<int>("pane");  // of the status bar; 0 for other controls
  QTest::addColumn<QString>("text");
  QSet<QString> tags;  // files that share a range show the same texts
  auto row = [&tags](const char* control, std::string_view text, int pane = 0) {
    const QString shown = qt_text(text);
    const QString tag = QString::fromUtf8(control) + QStringLiteral(": ") + shown;
    if (tags.contains(tag)) return;
    tags.insert(tag);
    QTest::newRow(qPrintable(tag)) << QString::fromUtf8(control) << pane << shown;
  };

  struct Panel {
    calc::MaterialKind kind;
    const char *result, *number, *title, *material_label, *image_number_label, *combo;
    std::string_view title_text, material_label_text;
  };
  const Panel panels[] = {
      {calc::MaterialKind::weapon, "编辑框_武器结果", "编辑框_武器图片编号", "标签_武器标题",
       "标签_武器素材", "标签_武器编号", "组合框_武器", calc::WEAPON_TITLE,
       calc::WEAPON_MATERIAL_LABEL},
      {calc::MaterialKind::clothes, "编辑框_衣服结果", "编辑框_衣服图片编号", "标签_衣服标题",
       "标签_衣服素材", "标签_衣服编号", "组合框_衣服", calc::CLOTHES_TITLE,
       calc::CLOTHES_MATERIAL_LABEL},
  };
  for (const Panel& panel : panels) {
    // What a result box shows: its start text, each file's image count and every
    // Shape value a file's images give.
    row(panel.result, calc::RESULT_INITIAL);
    for (const calc::MaterialEntry& material : calc::materials(panel.kind)) {
      row(panel.result, calc::image_count_text(material.max_image_no));
      // The first image of each block gives that block's Shape value.
      for (std::int32_t image = 0; image <= material.max_image_no; image += 1200)
        row(panel.result,
            calc::shape_text(calc::compute_shape(image, panel.kind, material.position)));
    }
    // What an image-number box keeps: its start text and the widest numbers.
    row(panel.number, calc::IMAGE_NUMBER_INITIAL);
    row(panel.number, "-2147483648");
    row(panel.number, "2147483647");
    row(panel.title, panel.title_text);
    row(panel.material_label, panel.material_label_text);
    row(panel.image_number_label, calc::IMAGE_NUMBER_LABEL);
    for (const calc::MaterialEntry& material : calc::materials(panel.kind))
      row(panel.combo, material.file_name);
  }
  row("按钮_使用说明", calc::INSTRUCTIONS_CAPTION);
  row("按钮_使用说明", calc::CREDITS_CAPTION);
  row("状态条1", calc::STATUS_HINT_LABEL, 1);
  row("状态条1", calc::STATUS_HINT, 2);
}

void TextFitTest::texts_lie_inside_their_controls() {
  QFETCH(QString, control);
  QFETCH(int, pane);
  QFETCH(QString, text);
  const TextControl target = text_control(*window_, control, pane);
  QVERIFY2(target.widget, qPrintable(control));
  // Away from the boxes, so no caret is drawn in either picture.
  window_->toggle_button()->setFocus(Qt::OtherFocusReason);

  target.show(QString());
  const QImage without_text = target.widget->grab().toImage();
  target.show(text);
  const QImage with_text = target.widget->grab().toImage();
  const Columns ink = differing_columns(without_text, with_text);
  QVERIFY2(!ink.empty(), "the text left no ink");

  // Ink in the area's first or last column touches its edge, or was cut there.
  const QString where = QStringLiteral("ink in columns %1-%2 (%3 wide), area %4-%5 (%6 wide)")
                            .arg(ink.left)
                            .arg(ink.right)
                            .arg(ink.right - ink.left + 1)
                            .arg(target.area.left())
                            .arg(target.area.right())
                            .arg(target.area.width());
  QVERIFY2(ink.left > target.area.left() && ink.right < target.area.right(), qPrintable(where));
}

// The smaller font goes with the text that needed it: the next text that
// fits is shown in the window's font again.
void TextFitTest::only_a_result_too_wide_is_made_smaller() {
  QLineEdit* result = find<QLineEdit>(*window_, "编辑框_武器结果");
  const int window_size = QFontInfo(window_->font()).pixelSize();
  // Wider than the box in any font the window may have.
  const QString too_wide = qt_text(calc::RESULT_INITIAL).repeated(2);

  result->setText(too_wide);
  QVERIFY(QFontInfo(result->font()).pixelSize() < window_size);
  result->setText(qt_text(calc::shape_text(1)));
  QCOMPARE(QFontInfo(result->font()).pixelSize(), window_size);
  result->setText(too_wide);
  QVERIFY(QFontInfo(result->font()).pixelSize() < window_size);
  result->setText(qt_text(calc::image_count_text(45599)));
  QCOMPARE(QFontInfo(result->font()).pixelSize(), window_size);
}

WINDOW_TEST_MAIN(TextFitTest)
#include "ui_text_fit_test.moc"
