// The calculator panels driven through their widgets: material choices by
// every route, calculations, the range error, the toggle, and the close
// confirmation answered No.

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "app/chinese_ui.h"
#include "support/window_test.h"
#include "ui/controls/image_button.h"
#include "ui/controls/image_number_box.h"
#include "ui/controls/material_combo.h"

namespace {

// The open list ignores a release that comes too soon after it opened (the
// opening click's own release), so point at the item and pause as a user does.
void pick_with_mouse(QAbstractItemView* list, int row) {
  // The centre of the row's visual rectangle is a point inside the item, in viewport coordinates,
  // so the move and the click below both land on that row.
  const QPoint item = list->visualRect(list->model()->index(row, 0)).center();
  QTest::mouseMove(list->viewport(), item);
  // Waiting the double-click interval plus a 50 ms margin puts the click's release well past the
  // opening click's, so the list takes it as a choice.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, item);
}

}  // namespace

// Every test drives one window through its widgets and reads back what the window shows; window_,
// weapon(), clothes(), choose_by_keyboard and type_and_calculate come from test::WindowTest.
class PanelsTest : public test::WindowTest {
  Q_OBJECT

 private slots:
  void one_calculation_end_to_end();
  void every_user_route_raises_the_event_once_data();
  void every_user_route_raises_the_event_once();
  void wheel_without_focus_changes_nothing();
  void program_selection_raises_nothing();
  void image_count_after_each_choice_data();
  void image_count_after_each_choice();
  void calculations_data();
  void calculations();
  void range_error_resets_the_box_then_summarises();
  void program_written_zero_waits_for_next_focus_loss();
  void range_error_keeps_zero_when_the_box_had_the_focus_at_the_click_data();
  void range_error_keeps_zero_when_the_box_had_the_focus_at_the_click();
  void panels_are_independent();
  void toggle_switches_and_survives_a_calculation();
  void close_answered_no_changes_nothing();
  void nested_requests_inside_the_confirmation();

 private:
  // Any string other than "weapon" selects the clothes panel, so the data rows must spell "weapon"
  // exactly.
  const ui::CalcPanel& panel(const QString& which) const {
    return which == u"weapon" ? weapon() : clothes();
  }
  QStringList all_texts() const;
};

// Builds a snapshot of everything a user can read: each line edit as objectName=text, each combo's
// current text, then the summary and the toggle's label. Two snapshots compare equal only if the
// set and order of children is also unchanged.
QStringList PanelsTest::all_texts() const {
  QStringList texts;
  for (QLineEdit* edit : window_->findChildren<QLineEdit*>())
    texts << edit->objectName() + u'=' + edit->text();
  for (QComboBox* combo : window_->findChildren<QComboBox*>()) texts << combo->currentText();
  texts << window_->summary_box()->toPlainText() << window_->toggle_button()->text();
  return texts;
}

// Covers the mouse route: open the list, pick row 1, then calculate. The maximum is the image
// count minus one, so 25200 images give 25199.
void PanelsTest::one_calculation_end_to_end() {
  const ui::CalcPanel& weapon = this->weapon();
  QTest::mouseClick(weapon.combo, Qt::LeftButton);
  QAbstractItemView* list = weapon.combo->view();
  QTRY_VERIFY(list->isVisible());
  pick_with_mouse(list, 1);
  // QTRY waits because the count may be written after the click's events are processed, not during
  // mouseClick.
  QTRY_COMPARE(weapon.result_box->text(), QStringLiteral("25200 张图片"));
  QCOMPARE(weapon.combo->currentText(), QStringLiteral("Weapon2.wzl"));
  QCOMPARE(*weapon.maximum, 25199);
  QTRY_COMPARE(test::focused(), QStringLiteral("编辑框_武器图片编号"));

  // Selecting first makes the typed digits replace whatever the box held, so the box reads exactly
  // 1200.
  weapon.image_number_box->selectAll();
  QTest::keyClicks(weapon.image_number_box, "1200");
  QTest::mouseClick(weapon.button, Qt::LeftButton);
  QCOMPARE(weapon.result_box->text(), QStringLiteral("Shap值 = 101"));
  QCOMPARE(
      window_->summary_box()->toPlainText(),
      QStringLiteral("当前选中素材：Weapon2.wzl\n选中图片编号：1200\nDB数据库字段：Shap值 = 101"));
}

void PanelsTest::every_user_route_raises_the_event_once_data() {
  QTest::addColumn<QString>("route");
  // Five routes, each of which a user can take to change the clothes material.
  for (const char* route : {"list by mouse", "list by Enter", "arrow on closed box",
                            "letter on closed box", "wheel with focus"}) {
    QTest::newRow(route) << QString::fromUtf8(route);
  }
}

// Every route ends on Hum5.wzl at row 4 with 2400 images, so the maximum is 2399. The routes that
// start from setCurrentIndex(3) move one step: Down goes from 3 to 4, H finds the next item
// starting with that letter, and one wheel notch moves one row.
void PanelsTest::every_user_route_raises_the_event_once() {
  QFETCH(QString, route);
  const ui::CalcPanel& clothes = this->clothes();
  // QComboBox emits activated only for user choices, so the setCurrentIndex(3) calls below add
  // nothing and the count must be exactly 1.
  QSignalSpy events(clothes.combo, &QComboBox::activated);
  clothes.combo->setFocus(Qt::TabFocusReason);
  QAbstractItemView* list = clothes.combo->view();

  if (route == u"list by mouse") {
    QTest::mouseClick(clothes.combo, Qt::LeftButton);
    QTRY_VERIFY(list->isVisible());
    pick_with_mouse(list, 4);
  } else if (route == u"list by Enter") {
    // F4 opens the popup from the keyboard, so this route never touches the mouse.
    QTest::keyClick(clothes.combo, Qt::Key_F4);
    QTRY_VERIFY(list->isVisible());
    for (int i = 0; i < 4; ++i) QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    // Moving through the open list chooses nothing until Enter: one event.
  } else if (route == u"arrow on closed box") {
    clothes.combo->setCurrentIndex(3);
    QTest::keyClick(clothes.combo, Qt::Key_Down);
  } else if (route == u"letter on closed box") {
    // Type-ahead moves to the next item starting with the letter.
    clothes.combo->setCurrentIndex(3);
    QTest::keyClick(clothes.combo, Qt::Key_H);
  } else {
    clothes.combo->setCurrentIndex(3);
    const QPointF centre = QRectF(clothes.combo->rect()).center();
    // An angle delta of -120 is one standard notch downward. Sending the event directly skips the
    // window system, so the combo sees it whether or not the pointer is over it.
    QWheelEvent down(centre, clothes.combo->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(clothes.combo, &down);
  }
  QTRY_COMPARE(clothes.result_box->text(), QStringLiteral("2400 张图片"));
  QCOMPARE(clothes.combo->currentText(), QStringLiteral("Hum5.wzl"));
  QCOMPARE(events.count(), 1);
  QCOMPARE(*this->clothes().maximum, 2399);
  // After a choice the focus is handed to the image-number box; QTRY allows for that arriving a
  // little later.
  QTRY_COMPARE(test::focused(), QStringLiteral("编辑框_衣服图片编号"));
}

// Without focus, the same one-notch wheel event must leave the index at 0, raise no activated
// signal and not pull the focus into the combo.
void PanelsTest::wheel_without_focus_changes_nothing() {
  const ui::CalcPanel& weapon = this->weapon();
  QVERIFY(!weapon.combo->hasFocus());
  QSignalSpy events(weapon.combo, &QComboBox::activated);
  const QPointF centre = QRectF(weapon.combo->rect()).center();
  QWheelEvent down(centre, weapon.combo->mapToGlobal(centre), {}, {0, -120}, Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(weapon.combo, &down);
  QCoreApplication::processEvents();
  QCOMPARE(weapon.combo->currentIndex(), 0);
  QCOMPARE(events.count(), 0);
  QVERIFY(!weapon.combo->hasFocus());
}

// A program-set index shows in the combo but raises no event. The result box keeps its initial
// label, and the maximum stays 45599, the default material's 45600 images minus one, not Weapon5's
// 10799.
void PanelsTest::program_selection_raises_nothing() {
  const ui::CalcPanel& weapon = this->weapon();
  QSignalSpy events(weapon.combo, &QComboBox::activated);
  weapon.combo->setCurrentIndex(4);
  QCoreApplication::processEvents();
  QCOMPARE(events.count(), 0);
  QCOMPARE(weapon.result_box->text(), QStringLiteral("DB字段Shap值"));
  QCOMPARE(*this->weapon().maximum, 45599);
}

void PanelsTest::image_count_after_each_choice_data() {
  QTest::addColumn<QString>("which");
  QTest::addColumn<int>("position");
  QTest::addColumn<QString>("count");
  // Both arrays are indexed by combo position; the weapon and clothes lists each have five
  // materials.
  const char* weapon_counts[] = {"45600 张图片", "25200 张图片", "32400 张图片", "32400 张图片",
                                 "10800 张图片"};
  const char* clothes_counts[] = {"14400 张图片", "14400 张图片", "27600 张图片", "11376 张图片",
                                  "2400 张图片"};
  // Walk away from position 0 first so every row, 0 included, is a real change.
  for (int position : {1, 2, 3, 4, 0}) {
    // Row names carry the position, so a failing row names the panel and the material's place.
    QTest::addRow("weapon %d", position)
        << "weapon" << position << QString::fromUtf8(weapon_counts[position]);
    QTest::addRow("clothes %d", position)
        << "clothes" << position << QString::fromUtf8(clothes_counts[position]);
  }
}

// Choosing position 0 while already at 0 would change nothing, so position 1 is chosen first to
// make the choice of 0 real.
void PanelsTest::image_count_after_each_choice() {
  QFETCH(QString, which);
  QFETCH(int, position);
  QFETCH(QString, count);
  const ui::CalcPanel& controls = panel(which);
  if (position == 0) choose_by_keyboard(controls, 1);
  choose_by_keyboard(controls, position);
  QTRY_COMPARE(controls.result_box->text(), count);
}

void PanelsTest::calculations_data() {
  QTest::addColumn<QString>("which");
  // The default material is used when no choice is made, so its last image is its count minus one,
  // 14400 giving 14399 for clothes.
  QTest::addColumn<int>("position");  // -1: no choice made
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("result");
  QTest::newRow("weapon defaults, last image") << "weapon" << -1 << "45599"
                                               << "Shap值 = 38";
  QTest::newRow("clothes defaults, last image") << "clothes" << -1 << "14399"
                                                << "Shap值 = 12";
  QTest::newRow("weapon defaults, empty box") << "weapon" << -1 << ""
                                              << "Shap值 = 1";
  QTest::newRow("Weapon5 last image") << "weapon" << 4 << "10799"
                                      << "Shap值 = 258";
  // Weapon3 and Weapon4 both hold 32400 images, yet the same last image gives 176 and 226, so
  // their offsets differ.
  QTest::newRow("Weapon3 and Weapon4 share a range, not an offset") << "weapon" << 2 << "32399"
                                                                    << "Shap值 = 176";
  QTest::newRow("Weapon4") << "weapon" << 3 << "32399"
                           << "Shap值 = 226";
  QTest::newRow("Hum4 ends at 11375") << "clothes" << 3 << "11375"
                                      << "Shap值 = 209";
  QTest::newRow("Hum2 block one") << "clothes" << 1 << "1200"
                                  << "Shap值 = 101";
}

void PanelsTest::calculations() {
  QFETCH(QString, which);
  QFETCH(int, position);
  QFETCH(QString, typed);
  QFETCH(QString, result);
  const ui::CalcPanel& controls = panel(which);
  // A choice is made only for rows with a position of 0 or more.
  if (position >= 0) choose_by_keyboard(controls, position);
  type_and_calculate(controls, typed);
  QCOMPARE(controls.result_box->text(), result);
  // section from index 2 keeps the third line of the summary and everything after it, which must
  // be the field line ending in the result.
  QCOMPARE(window_->summary_box()->toPlainText().section(u'\n', 2),
           QStringLiteral("DB数据库字段：") + result);
}

// With Hum5.wzl the valid range is 0 to 2399, so typing 2400 raises the error. While the box is
// open, the input already reads 0 and the summary is unchanged; afterwards the summary shows image
// 0 with the count as the result.
void PanelsTest::range_error_resets_the_box_then_summarises() {
  const ui::CalcPanel& clothes = this->clothes();
  choose_by_keyboard(clothes, 4);
  QTRY_COMPARE(clothes.result_box->text(), QStringLiteral("2400 张图片"));
  const QString summary_before = window_->summary_box()->toPlainText();
  clothes.image_number_box->setFocus(Qt::TabFocusReason);
  clothes.image_number_box->clear();
  QTest::keyClicks(clothes.image_number_box, "2400");

  QString box_text_while_open, summary_while_open;
  // The callback runs while the message box is open, so its captures record the window's state at
  // that moment; the returned record holds the box's caption, text, icon, buttons, modality and
  // owner.
  auto seen = test::answer_next_box(QMessageBox::Ok, [&] {
    box_text_while_open = clothes.image_number_box->text();
    summary_while_open = window_->summary_box()->toPlainText();
  });
  QTest::mouseClick(clothes.button, Qt::LeftButton);
  QVERIFY(seen->seen);
  QCOMPARE(seen->caption, QStringLiteral("错误警告："));
  QCOMPARE(seen->text, QStringLiteral("请输入 0-2399 之间的数值！"));
  QCOMPARE(seen->icon, QMessageBox::Critical);
  QCOMPARE(seen->button_texts, QStringList{QStringLiteral("确定")});
  QCOMPARE(seen->modality, Qt::ApplicationModal);
  // The error box has no owner widget and blocks the whole application rather than one window.
  QVERIFY(!seen->has_owner);
  QCOMPARE(box_text_while_open, QStringLiteral("0"));
  QCOMPARE(summary_while_open, summary_before);

  QCOMPARE(clothes.result_box->text(), QStringLiteral("2400 张图片"));
  QCOMPARE(window_->summary_box()->toPlainText(),
           QStringLiteral("当前选中素材：Hum5.wzl\n选中图片编号：0\nDB数据库字段：2400 张图片"));
}

// An out-of-range entry of -5 is replaced by 0. The 0 survives the box gaining the focus again and
// is emptied only when the focus next leaves the box.
void PanelsTest::program_written_zero_waits_for_next_focus_loss() {
  const ui::CalcPanel& weapon = this->weapon();
  auto seen = test::answer_next_box(QMessageBox::Ok);
  type_and_calculate(weapon, QStringLiteral("-5"));
  QVERIFY(seen->seen);
  QCOMPARE(weapon.image_number_box->text(), QStringLiteral("0"));
  // The window must be active again after the error box closes, or the focus calls below would not
  // move the keyboard focus.
  QVERIFY(QTest::qWaitForWindowActive(window_.get()));
  weapon.image_number_box->setFocus(Qt::TabFocusReason);
  QCOMPARE(weapon.image_number_box->text(), QStringLiteral("0"));
  window_->toggle_button()->setFocus(Qt::TabFocusReason);
  QCOMPARE(weapon.image_number_box->text(), QString());
}

// A calculate click handled while the image-number box has the focus: the
// error box takes the focus from the box once the window manager activates
// it, and the box, leaving, would empty the "0" just written. Two routes get
// there: an assistive tool presses the button without moving the focus, and
// a material chosen by key just before the click puts the focus in the box.
void PanelsTest::range_error_keeps_zero_when_the_box_had_the_focus_at_the_click_data() {
  QTest::addColumn<QString>("route");
  QTest::newRow("assistive tool's press") << "assistive tool's press";
  QTest::newRow("material chosen by key just before the click")
      << "material chosen by key just before the click";
}

// Starts from Hum4.wzl with 20000 typed, then switches to Hum5.wzl so the limit is 2399. Either
// way the focus is in the box when the click is handled, and the 0 must survive it.
void PanelsTest::range_error_keeps_zero_when_the_box_had_the_focus_at_the_click() {
  QFETCH(QString, route);
  const ui::CalcPanel& clothes = this->clothes();
  choose_by_keyboard(clothes, 3);  // Hum4.wzl, up to 11375
  clothes.image_number_box->setFocus(Qt::TabFocusReason);
  clothes.image_number_box->clear();
  QTest::keyClicks(clothes.image_number_box, "20000");

  QString box_text_while_open;
  auto seen = test::answer_next_box(QMessageBox::Ok, [&] {
    // As a user sees it: once the error box has the focus.
    QTRY_COMPARE(QApplication::activeWindow(), QApplication::activeModalWidget());
    box_text_while_open = clothes.image_number_box->text();
  });
  if (route == u"assistive tool's press") {
    choose_by_keyboard(clothes, 4);  // Hum5.wzl, up to 2399
    QCOMPARE(test::focused(), QStringLiteral("编辑框_衣服图片编号"));
    // The accessible press action clicks the button without giving it the focus, unlike a mouse
    // click.
    QAccessibleInterface* button = QAccessible::queryAccessibleInterface(clothes.button);
    QVERIFY(button && button->actionInterface());
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  } else {
    clothes.combo->setFocus(Qt::TabFocusReason);
    QTest::keyClick(clothes.combo, Qt::Key_Down);  // Hum5.wzl, and the focus to the box
    QTest::mouseClick(clothes.button, Qt::LeftButton);
  }
  QTRY_VERIFY(seen->seen);
  QCOMPARE(seen->text, QStringLiteral("请输入 0-2399 之间的数值！"));
  QCOMPARE(box_text_while_open, QStringLiteral("0"));
  QCOMPARE(window_->summary_box()->toPlainText(),
           QStringLiteral("当前选中素材：Hum5.wzl\n选中图片编号：0\nDB数据库字段：2400 张图片"));
  QCOMPARE(clothes.image_number_box->text(), QStringLiteral("0"));
}

// Choosing Weapon5 changes only the weapon panel; the clothes panel keeps its label and its 14399
// maximum.
void PanelsTest::panels_are_independent() {
  const ui::CalcPanel& weapon = this->weapon();
  const ui::CalcPanel& clothes = this->clothes();
  choose_by_keyboard(weapon, 4);
  QTRY_COMPARE(weapon.result_box->text(), QStringLiteral("10800 张图片"));
  QCOMPARE(clothes.result_box->text(), QStringLiteral("DB字段Shap值"));
  QCOMPARE(*this->clothes().maximum, 14399);
  // 14399 is in range for clothes though Weapon5 stops at 10799.
  type_and_calculate(clothes, QStringLiteral("14399"));
  QCOMPARE(clothes.result_box->text(), QStringLiteral("Shap值 = 12"));
  QCOMPARE(weapon.result_box->text(), QStringLiteral("10800 张图片"));
}

// The toggle alternates the summary between the instructions and the starting text. A calculation
// overwrites the summary but leaves the toggle's label as it was, and Space works as a click.
void PanelsTest::toggle_switches_and_survives_a_calculation() {
  QPushButton* toggle = window_->toggle_button();
  const QString instructions = QStringLiteral(
      "①、支持同名 .PAK 文件的衣服和武器外观计算。\n②、计算显示结果为 DB数据库 字段的 Shap 值。\n"
      "③、软件只计算到盛大素材，如需扩展推荐新建 PAK 文件。");
  const QString credits = window_->summary_box()->toPlainText();

  QTest::mouseClick(toggle, Qt::LeftButton);
  QCOMPARE(window_->summary_box()->toPlainText(), instructions);
  QCOMPARE(toggle->text(), QStringLiteral("联系软件作者"));

  QTest::mouseClick(weapon().button, Qt::LeftButton);
  QVERIFY(window_->summary_box()->toPlainText().startsWith(QStringLiteral("当前选中素材：")));
  QCOMPARE(toggle->text(), QStringLiteral("联系软件作者"));

  QTest::mouseClick(toggle, Qt::LeftButton);
  QCOMPARE(window_->summary_box()->toPlainText(), credits);
  QCOMPARE(toggle->text(), QStringLiteral("软件使用说明"));
  QTest::keyClick(toggle, Qt::Key_Space);
  QCOMPARE(window_->summary_box()->toPlainText(), instructions);
}

// Answering No must leave close() returning false, the window shown, and every text, the frame
// geometry and both maxima as they were.
void PanelsTest::close_answered_no_changes_nothing() {
  const ui::CalcPanel& weapon = this->weapon();
  choose_by_keyboard(weapon, 2);
  type_and_calculate(weapon, QStringLiteral("1200"));  // already normalised
  weapon.image_number_box->setFocus(Qt::TabFocusReason);

  const QStringList texts = all_texts();
  const QRect outer = window_->frameGeometry();
  // Class template argument deduction makes this a pair of the two maxima's type, compared as one
  // value below.
  const std::pair maxima{*this->weapon().maximum, *this->clothes().maximum};

  auto seen = test::answer_next_box(QMessageBox::No);
  QVERIFY(!window_->close());
  QVERIFY(seen->seen);
  QVERIFY(window_->isVisible());
  QCOMPARE(all_texts(), texts);
  QCOMPARE(window_->frameGeometry(), outer);
  QCOMPARE((std::pair{*this->weapon().maximum, *this->clothes().maximum}), maxima);
  // The window must keep its frame.
  QCOMPARE(window_->windowFlags() & Qt::FramelessWindowHint, Qt::WindowFlags());

  // Closing again asks again.
  auto again = test::answer_next_box(QMessageBox::No);
  // Each close request asks anew; a No does not suppress the next question.
  QVERIFY(!window_->close());
  QVERIFY(again->seen);
}

void PanelsTest::nested_requests_inside_the_confirmation() {
  const ui::CalcPanel& weapon = this->weapon();
  weapon.image_number_box->clear();
  QWidget* box_after_second_request = nullptr;
  auto seen = test::answer_next_box(QMessageBox::No, [&] {
    // A click queued before the box opened still runs; a second close request
    // on the closing window is dropped without asking again (a second box
    // would block here until the watchdog rejects it).
    QMetaObject::invokeMethod(weapon.button, &QAbstractButton::click, Qt::QueuedConnection);
    QCoreApplication::processEvents();
    QWidget* box = QApplication::activeModalWidget();
    // A second close request while the confirmation is open.
    window_->close();
    // If the second request had opened another box, the active modal widget would have changed and
    // the pointer would stay null.
    if (QApplication::activeModalWidget() == box) box_after_second_request = box;
  });
  QVERIFY(!window_->close());
  QVERIFY(seen->seen);
  QVERIFY(box_after_second_request);
  // The queued click's result must remain after No.
  QCOMPARE(weapon.result_box->text(), QStringLiteral("Shap值 = 1"));
  QVERIFY(window_->isVisible());
}

WINDOW_TEST_MAIN(PanelsTest)
#include "ui_panels_test.moc"
