// What a screen reader reads from the main window through Qt's accessibility
// interfaces: the painted captions as labels, which control each labels, and
// the summary box as read-only text.

#include <QAccessible>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/chinese_ui.h"
#include "support/window_test.h"
#include "ui/window/main_window.h"

using namespace Qt::StringLiterals;
using test::find;

namespace {

// The widgets on the other end of an interface's relations of one kind.
QList<QObject*> related(QAccessibleInterface* iface, QAccessible::Relation kind) {
  QList<QObject*> objects;
  for (const auto& [other, relation] : iface->relations(kind)) {
    if (relation & kind) objects << other->object();
  }
  return objects;
}

}  // namespace

class AccessibilityTest : public test::WindowTest {
  Q_OBJECT

 private slots:

  void labels_read_their_captions_data();
  void labels_read_their_captions();
  void controls_are_labelled_by_their_captions_data();
  void controls_are_labelled_by_their_captions();
  void summary_box_reads_as_read_only_text();

 private:
  QAccessibleInterface* interface_of(const QByteArray& name) {
    QWidget* widget = find(*window_, name.toStdString());
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
  }
};

void AccessibilityTest::labels_read_their_captions_data() {
  QTest::addColumn<QString>("caption");
  QTest::newRow("标签_武器标题") << u"武器外观计算(盛大素材)"_s;
  QTest::newRow("标签_武器素材") << u"武器素材"_s;
  QTest::newRow("标签_武器编号") << u"图片编号"_s;
  QTest::newRow("标签_衣服标题") << u"衣服外观计算(盛大素材)"_s;
  QTest::newRow("标签_衣服素材") << u"衣服素材"_s;
  QTest::newRow("标签_衣服编号") << u"图片编号"_s;
}

void AccessibilityTest::labels_read_their_captions() {
  QFETCH(QString, caption);
  QAccessibleInterface* label = interface_of(QTest::currentDataTag());
  QVERIFY(label);
  QCOMPARE(label->role(), QAccessible::StaticText);
  QCOMPARE(label->text(QAccessible::Name), caption);
}

// Each row is a control and the label that names it; an empty label means the
// control has none, and the titles label nothing.
void AccessibilityTest::controls_are_labelled_by_their_captions_data() {
  QTest::addColumn<QByteArray>("control");
  QTest::addColumn<QByteArray>("label");
  QTest::newRow("weapon combo") << "组合框_武器"_ba
                                << "标签_武器素材"_ba;
  QTest::newRow("weapon image number") << "编辑框_武器图片编号"_ba
                                       << "标签_武器编号"_ba;
  QTest::newRow("clothes combo") << "组合框_衣服"_ba
                                 << "标签_衣服素材"_ba;
  QTest::newRow("clothes image number") << "编辑框_衣服图片编号"_ba
                                        << "标签_衣服编号"_ba;
  QTest::newRow("weapon result, no label") << "编辑框_武器结果"_ba << QByteArray();
  QTest::newRow("clothes result, no label") << "编辑框_衣服结果"_ba << QByteArray();
  QTest::newRow("weapon title labels nothing") << "标签_武器标题"_ba << QByteArray();
  QTest::newRow("clothes title labels nothing") << "标签_衣服标题"_ba << QByteArray();
}

void AccessibilityTest::controls_are_labelled_by_their_captions() {
  QFETCH(QByteArray, control);
  QFETCH(QByteArray, label);
  QAccessibleInterface* control_iface = interface_of(control);
  QVERIFY(control_iface);
  if (label.isEmpty()) {
    QVERIFY(related(control_iface, QAccessible::Label).isEmpty());
    QVERIFY(related(control_iface, QAccessible::Labelled).isEmpty());
    return;
  }
  QAccessibleInterface* label_iface = interface_of(label);
  QVERIFY(label_iface);
  QCOMPARE(related(control_iface, QAccessible::Label), QList<QObject*>{label_iface->object()});
  QCOMPARE(related(label_iface, QAccessible::Labelled), QList<QObject*>{control_iface->object()});
}

void AccessibilityTest::summary_box_reads_as_read_only_text() {
  QVERIFY(test::show_and_activate(*window_));
  QAccessibleInterface* box = interface_of("编辑框_提示");
  QVERIFY(box);
  QCOMPARE(box->role(), QAccessible::EditableText);
  QCOMPARE(box->text(QAccessible::Name), u"提示"_s);
  QVERIFY(box->state().readOnly);
  QVERIFY(box->state().multiLine);
  QVERIFY(box->state().disabled);
  QAccessibleTextInterface* text = box->textInterface();
  QVERIFY(text);
  QCOMPARE(text->text(0, text->characterCount()), window_->summary_box()->toPlainText());

  // A new text is read as it now stands.
  window_->toggle_button()->click();
  const QString instructions = window_->summary_box()->toPlainText();
  QVERIFY(instructions.startsWith(u"①"_s));
  QCOMPARE(text->characterCount(), instructions.size());
  QCOMPARE(text->text(0, text->characterCount()), instructions);

  // The first character is placed on the box. Qt's plain-text layout places
  // each paragraph's lines from the paragraph's own top and does not hit-test,
  // so Qt gives later paragraphs the first one's place and finds no character
  // at a point (-1): neither is asked of it.
  const QRect on_screen(window_->summary_box()->mapToGlobal(QPoint(0, 0)),
                        window_->summary_box()->size());
  QVERIFY(on_screen.contains(text->characterRect(0)));
}

WINDOW_TEST_MAIN(AccessibilityTest)
#include "ui_accessibility_test.moc"
