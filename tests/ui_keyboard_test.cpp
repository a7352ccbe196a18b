// Keyboard, focus and integer input: the Tab walk, focus on activation, Esc as
// a close request, and what the image-number boxes keep.

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/chinese_ui.h"
#include "support/window_test.h"
#include "ui/controls/image_button.h"
#include "ui/controls/image_number_box.h"

using test::find;

namespace {

// The text an X11 key event carries, as the xcb platform delivers it: Delete
// is code 127, Backspace 8, Ctrl+letter the matching control code.
QString x11_text(QKeyCombination key) {
  // Builds the text xcb would attach to the key, since QTest's own key events carry other text for
  // control keys. Ctrl+letter maps to its control code (Ctrl+C: 0x43 - 0x41 + 1 = 3); Ctrl with
  // any other key, Ctrl+Backspace and Ctrl+Del included, carries no text.
  const int code = key.key();
  if (key.keyboardModifiers() & Qt::ControlModifier) {
    return code >= Qt::Key_A && code <= Qt::Key_Z ? QString(QChar(code - Qt::Key_A + 1))
                                                  : QString();
  }
  // Delete and Backspace lie outside the printable range below, so they need their own codes.
  if (code == Qt::Key_Delete) return QStringLiteral("\x7f");
  if (code == Qt::Key_Backspace) return QStringLiteral("\b");
  // Qt's letter keys are upper-case codes, so the text is lowered whatever the modifiers: Key_A
  // gives "a", and digits and punctuation pass unchanged.
  if (code >= Qt::Key_Space && code <= Qt::Key_AsciiTilde) return QString(QChar(code)).toLower();
  return {};
}

// The expected focus order by object name, starting at the weapon combo box; the Tab tests check
// all nine stops, and that the ninth Tab wraps back to the first.
const QStringList TAB_WALK = {"组合框_武器",       "编辑框_武器图片编号", "超级按钮_武器计算",
                              "编辑框_武器结果",   "组合框_衣服",         "编辑框_衣服图片编号",
                              "超级按钮_衣服计算", "编辑框_衣服结果",     "按钮_使用说明"};

}  // namespace

// Every slot runs against the fixture's window_, and each _data slot feeds rows to the test of the
// same name through QFETCH.
class KeyboardTest : public test::WindowTest {
  Q_OBJECT

 private slots:

  void focus_starts_in_weapon_image_box();
  void tab_walks_the_nine_stops_and_wraps();
  void shift_tab_walks_back();
  void activation_restores_the_focus();
  void activation_without_focus_goes_to_first_stop();

  void typing_and_leaving_data();
  void typing_and_leaving();
  void typing_with_alt_is_filtered_too();
  void pasted_text_is_not_filtered_but_normalised();
  void input_method_commit_is_filtered();
  void editing_keys_work_as_usual_data();
  void editing_keys_work_as_usual();
  void caret_goes_to_start_of_former_selection();
  void normalised_text_is_left_untouched();
  void context_menu_focus_loss_keeps_text();
  void zero_then_click_calculates_on_the_emptied_box();
  void initial_zero_is_emptied_on_first_focus_loss();

  void escape_from_any_control_asks_to_close_data();
  void escape_from_any_control_asks_to_close();
  void modified_escape_does_not_close_data();
  void modified_escape_does_not_close();
  void escape_on_a_dropped_list_closes_the_list_only();
  void enter_and_f1_do_nothing();

 private:
  QLineEdit* weapon_box() const { return weapon().image_number_box; }
  void leave(QLineEdit* box);
};

void KeyboardTest::focus_starts_in_weapon_image_box() {
  QCOMPARE(test::focused(), QStringLiteral("编辑框_武器图片编号"));
  QCOMPARE(*weapon().maximum, 45599);
  QCOMPARE(*clothes().maximum, 14399);
}

void KeyboardTest::tab_walks_the_nine_stops_and_wraps() {
  find(*window_, "组合框_武器")->setFocus(Qt::TabFocusReason);
  QStringList walk;
  for (int i = 0; i < TAB_WALK.size(); ++i) {
    walk << test::focused();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  QCOMPARE(walk, TAB_WALK);
  QCOMPARE(test::focused(), TAB_WALK.first());
}

void KeyboardTest::shift_tab_walks_back() {
  find(*window_, "组合框_武器")->setFocus(Qt::TabFocusReason);
  QStringList walk;
  for (int i = 0; i < TAB_WALK.size(); ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    walk.prepend(test::focused());
  }
  QCOMPARE(walk, TAB_WALK);
}

void KeyboardTest::activation_restores_the_focus() {
  find(*window_, "编辑框_衣服结果")->setFocus(Qt::TabFocusReason);
  QWidget other;
  QVERIFY(test::show_and_activate(other));
  QVERIFY(test::show_and_activate(*window_));
  QCOMPARE(test::focused(), QStringLiteral("编辑框_衣服结果"));
}

void KeyboardTest::activation_without_focus_goes_to_first_stop() {
  QWidget other;
  QVERIFY(test::show_and_activate(other));
  window_->focusWidget()->clearFocus();
  QVERIFY(!window_->focusWidget());
  QVERIFY(test::show_and_activate(*window_));
  QTRY_COMPARE(test::focused(), QStringLiteral("组合框_武器"));
}

// Moving the focus to another control with TabFocusReason gives the box the focus-out that
// normalises its text; the QVERIFY only records a failure and returns from this helper.
void KeyboardTest::leave(QLineEdit* box) {
  find(*window_, "按钮_使用说明")->setFocus(Qt::TabFocusReason);
  QVERIFY(!box->hasFocus());
}

// "shown" is what the key filter leaves while typing and "kept" what focus loss makes of it: "007"
// stays while typing and becomes "7"; eleven nines clamp to 2147483647 and their negative to
// -2147483648; a minus is typed anywhere but ends the number, so "1-2" keeps "1".
void KeyboardTest::typing_and_leaving_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QString>("kept");
  QTest::newRow("zero empties") << "0"
                                << "0"
                                << "";
  QTest::newRow("leading zeros") << "007"
                                 << "007"
                                 << "7";
  QTest::newRow("eleven nines clamp") << "99999999999"
                                      << "99999999999"
                                      << "2147483647";
  QTest::newRow("minus eleven nines clamp") << "-99999999999"
                                            << "-99999999999"
                                            << "-2147483648";
  QTest::newRow("minus inside ends the number") << "1-2"
                                                << "1-2"
                                                << "1";
  QTest::newRow("lone minus") << "-"
                              << "-"
                              << "";
  QTest::newRow("letters, space and point ignored") << "1a 2.3"
                                                    << "123"
                                                    << "123";
  QTest::newRow("full-width digits ignored") << "１2"
                                             << "2"
                                             << "2";
  QTest::newRow("plain number") << "1200"
                                << "1200"
                                << "1200";
}

// Alt and Ctrl+Alt letters are rejected like plain letters, while Alt+5 still types its digit.
void KeyboardTest::typing_with_alt_is_filtered_too() {
  QLineEdit* box = weapon_box();
  box->clear();
  QTest::keyClick(box, Qt::Key_A, Qt::AltModifier);
  QTest::keyClick(box, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
  QTest::keyClick(box, Qt::Key_5, Qt::AltModifier);
  QCOMPARE(box->text(), QStringLiteral("5"));
}

void KeyboardTest::typing_and_leaving() {
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  QFETCH(QString, kept);
  QLineEdit* box = weapon_box();
  box->clear();
  for (QChar c : typed) {
    // QTest spells only Latin-1 keys; other characters arrive as text alone.
    if (c.unicode() < 0x80) {
      QTest::keyClick(box, c.toLatin1());
    } else {
      QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(box, &key);
    }
  }
  // Checked before leave(), since focus loss would already have normalised the text.
  QCOMPARE(box->text(), shown);
  leave(box);
  QCOMPARE(box->text(), kept);
}

// A paste goes past the key filter, so "12ab" shows as pasted and only focus loss cuts it to "12";
// with no digit at all, as in "abc", the box ends empty.
void KeyboardTest::pasted_text_is_not_filtered_but_normalised() {
  QLineEdit* box = weapon_box();
  box->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("12ab"));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  // An empty box here means the paste brought nothing, so the display has no clipboard.
  if (box->text().isEmpty()) QSKIP("no clipboard on this display");
  QCOMPARE(box->text(), QStringLiteral("12ab"));
  leave(box);
  QCOMPARE(box->text(), QStringLiteral("12"));

  // leave() took the focus away, and the box must hold the focus again for the second leave() to
  // cause a focus-out.
  box->setFocus();
  box->clear();
  QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
  QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
  QCOMPARE(box->text(), QStringLiteral("abc"));
  leave(box);
  QCOMPARE(box->text(), QString());
}

// Committed input-method text goes through the same filter as keys: "abc" leaves nothing, "一2三-4"
// keeps "2-4", the minus surviving as it does while typing.
void KeyboardTest::input_method_commit_is_filtered() {
  QLineEdit* box = weapon_box();
  box->clear();
  QInputMethodEvent letters;
  letters.setCommitString(QStringLiteral("abc"));
  QCoreApplication::sendEvent(box, &letters);
  QCOMPARE(box->text(), QString());
  QInputMethodEvent mixed;
  mixed.setCommitString(QStringLiteral("一2三-4"));
  QCoreApplication::sendEvent(box, &mixed);
  QCOMPARE(box->text(), QStringLiteral("2-4"));
}

// Keys use QKeySequence's text form. The clipboard holds "45" before each row, so Ctrl+V at caret
// 3 gives "12345" and Shift+Ins at caret 0 gives "45123". Ctrl+Backspace at caret 4 in "-123"
// removes the word "123" and leaves "-". A filtered letter keeps the selection: Shift+Left selects
// "3", "A" is dropped, Del removes "3".
void KeyboardTest::editing_keys_work_as_usual_data() {
  QTest::addColumn<QString>("start");
  QTest::addColumn<int>("caret");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("clipboard");  // holds "45" before each row
  QTest::newRow("Delete") << "123" << 0 << "Del"
                          << "23"
                          << "45";
  QTest::newRow("keypad Delete") << "123" << 1 << "Num+Del"
                                 << "13"
                                 << "45";
  QTest::newRow("Home, Delete") << "123" << 3 << "Home, Del"
                                << "23"
                                << "45";
  QTest::newRow("End, Backspace") << "123" << 0 << "End, Backspace"
                                  << "12"
                                  << "45";
  QTest::newRow("Ctrl+Backspace") << "-123" << 4 << "Ctrl+Backspace"
                                  << "-"
                                  << "45";
  QTest::newRow("Ctrl+Delete") << "123" << 0 << "Ctrl+Del"
                               << ""
                               << "45";
  QTest::newRow("Shift+Left, digit") << "123" << 3 << "Shift+Left, Shift+Left, 9"
                                     << "19"
                                     << "45";
  QTest::newRow("Shift+Right, Delete") << "123" << 0 << "Shift+Right, Shift+Right, Del"
                                       << "3"
                                       << "45";
  QTest::newRow("selection kept by a letter") << "123" << 3 << "Shift+Left, A, Del"
                                              << "12"
                                              << "45";
  QTest::newRow("Ctrl+A, Delete") << "123" << 1 << "Ctrl+A, Del"
                                  << ""
                                  << "45";
  QTest::newRow("Ctrl+C") << "123" << 1 << "Ctrl+A, Ctrl+C"
                          << "123"
                          << "123";
  QTest::newRow("Ctrl+X") << "123" << 1 << "Ctrl+A, Ctrl+X"
                          << ""
                          << "123";
  QTest::newRow("Ctrl+V") << "123" << 3 << "Ctrl+V"
                          << "12345"
                          << "45";
  QTest::newRow("Ctrl+Z") << "123" << 3 << "Backspace, Ctrl+Z"
                          << "123"
                          << "45";
  // Ctrl+Y on Windows, Ctrl+Shift+Z on X11.
  const QString redo = QKeySequence::keyBindings(QKeySequence::Redo).value(0).toString();
  QTest::newRow("redo") << "123" << 3 << "Backspace, Ctrl+Z, " + redo << "12"
                        << "45";
  QTest::newRow("Shift+Delete cuts") << "123" << 0 << "Shift+End, Shift+Del"
                                     << ""
                                     << "123";
  QTest::newRow("Shift+Insert pastes") << "123" << 0 << "Shift+Ins"
                                       << "45123"
                                       << "45";
  QTest::newRow("Ctrl+Insert copies") << "-123" << 0 << "Shift+End, Ctrl+Ins"
                                      << "-123"
                                      << "-123";
}

// Each chord is sent as a press and a release with the text from x11_text(), so the box sees what
// xcb would deliver. A QKeySequence holds at most four chords, so a row's keys must stay within
// four.
void KeyboardTest::editing_keys_work_as_usual() {
  QFETCH(QString, start);
  QFETCH(int, caret);
  QFETCH(QString, keys);
  QFETCH(QString, text);
  QFETCH(QString, clipboard);
  QGuiApplication::clipboard()->setText(QStringLiteral("45"));
  // A clipboard that does not give back what was set cannot check the copy and paste rows.
  if (QGuiApplication::clipboard()->text() != QStringLiteral("45")) QSKIP("no clipboard");
  QLineEdit* box = weapon_box();
  box->setText(start);
  box->setCursorPosition(caret);
  const QKeySequence sequence = QKeySequence::fromString(keys);
  QVERIFY(!sequence.isEmpty());
  for (int i = 0; i < sequence.count(); ++i) {
    const QKeyCombination key = sequence[i];
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, key.key(), key.keyboardModifiers(), x11_text(key));
      QCoreApplication::sendEvent(box, &event);
    }
  }
  QCOMPARE(box->text(), text);
  QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

// "00712" with "12" selected normalises to "712", and the caret ends at 3, the index where the
// former selection began.
void KeyboardTest::caret_goes_to_start_of_former_selection() {
  QLineEdit* box = weapon_box();
  box->clear();
  QTest::keyClicks(box, "00712");
  box->setSelection(3, 2);  // "12"
  leave(box);
  QCOMPARE(box->text(), QStringLiteral("712"));
  QCOMPARE(box->cursorPosition(), 3);
}

// The text is already normal, so focus loss leaves the box's edit state alone: the modified flag
// and the undo history both survive.
void KeyboardTest::normalised_text_is_left_untouched() {
  QLineEdit* box = weapon_box();
  box->clear();
  QTest::keyClicks(box, "123");
  box->setCursorPosition(1);
  QVERIFY(box->isModified());
  leave(box);
  QCOMPARE(box->text(), QStringLiteral("123"));
  QVERIFY(box->isModified());  // setText() would have cleared it
  QVERIFY(box->isUndoAvailable());
}

// A focus-out for a popup, such as the context menu, leaves "007" unnormalised.
void KeyboardTest::context_menu_focus_loss_keeps_text() {
  QLineEdit* box = weapon_box();
  box->clear();
  QTest::keyClicks(box, "007");
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QCoreApplication::sendEvent(box, &popup);
  QCOMPARE(box->text(), QStringLiteral("007"));
}

// The click takes the focus from the box, so its "0" is emptied before the calculation reads it:
// the result is "Shap值 = 1" and the summary shows an empty image number.
void KeyboardTest::zero_then_click_calculates_on_the_emptied_box() {
  QLineEdit* box = weapon_box();
  box->clear();
  QTest::keyClicks(box, "0");
  QTest::mouseClick(find(*window_, "超级按钮_武器计算"), Qt::LeftButton);
  QCOMPARE(box->text(), QString());
  QCOMPARE(find<QLineEdit>(*window_, "编辑框_武器结果")->text(), QStringLiteral("Shap值 = 1"));
  QCOMPARE(window_->summary_box()->toPlainText(),
           QStringLiteral("当前选中素材：Weapon.wzl\n选中图片编号：\nDB数据库字段：Shap值 = 1"));
}

// The box starts with "0" and empties on its first focus loss.
void KeyboardTest::initial_zero_is_emptied_on_first_focus_loss() {
  QLineEdit* box = weapon_box();
  QCOMPARE(box->text(), QStringLiteral("0"));
  leave(box);
  QCOMPARE(box->text(), QString());
  // The clothes box keeps its "0" until it has had the focus and lost it.
  QCOMPARE(find<QLineEdit>(*window_, "编辑框_衣服图片编号")->text(), QStringLiteral("0"));
}

// Each row is named by the control's object name and holds that name as text for find().
void KeyboardTest::escape_from_any_control_asks_to_close_data() {
  QTest::addColumn<QString>("control");
  for (const char* name : {"组合框_武器", "编辑框_武器图片编号", "超级按钮_武器计算",
                           "编辑框_衣服结果", "按钮_使用说明"}) {
    QTest::newRow(name) << QString::fromUtf8(name);
  }
}

// answer_next_box() answers the next message box with No and records what it showed. No keeps the
// window open, so the test can check the question's caption, text, icon, two buttons, default,
// modality and lack of owner.
void KeyboardTest::escape_from_any_control_asks_to_close() {
  QFETCH(QString, control);
  QWidget* widget = find(*window_, control.toStdString());
  widget->setFocus(Qt::TabFocusReason);
  auto seen = test::answer_next_box(QMessageBox::No);
  QTest::keyClick(widget, Qt::Key_Escape);
  QVERIFY(seen->seen);
  QCOMPARE(seen->caption, QStringLiteral("温馨提示："));
  QCOMPARE(seen->text, QStringLiteral("程序将要关闭，确定要关闭吗？"));
  QCOMPARE(seen->icon, QMessageBox::NoIcon);
  QCOMPARE(seen->button_texts.size(), 2);
  QVERIFY(seen->button_texts.join(u' ').contains(u'是'));
  QVERIFY(seen->button_texts.join(u' ').contains(u'否'));
  QCOMPARE(seen->default_button, QMessageBox::Yes);  // whatever the desktop's button order
  QCOMPARE(seen->modality, Qt::ApplicationModal);
  QVERIFY(!seen->has_owner);
  QVERIFY(window_->isVisible());
}

// Stored as int, since the row column type is int, and turned back into modifiers in the test.
void KeyboardTest::modified_escape_does_not_close_data() {
  QTest::addColumn<int>("modifier");
  QTest::newRow("Shift+Esc") << int(Qt::ShiftModifier);
  QTest::newRow("Ctrl+Esc") << int(Qt::ControlModifier);
  QTest::newRow("Alt+Esc") << int(Qt::AltModifier);
}

// With Shift, Ctrl or Alt held, Escape opens no question: once the event queue has drained, no
// modal widget is active and the window is still shown.
void KeyboardTest::modified_escape_does_not_close() {
  QFETCH(int, modifier);
  QWidget* box = weapon_box();
  QTest::keyClick(box, Qt::Key_Escape, Qt::KeyboardModifiers(modifier));
  QVERIFY(test::queue_drained());
  QVERIFY(!QApplication::activeModalWidget());
  QVERIFY(window_->isVisible());
}

// Down only moves the highlight in the dropped list; Escape then closes the list without taking
// that item and without asking to close, so the index stays 0 and the focus stays on the combo
// box.
void KeyboardTest::escape_on_a_dropped_list_closes_the_list_only() {
  auto* combo = find<QComboBox>(*window_, "组合框_衣服");
  combo->setFocus(Qt::TabFocusReason);
  combo->showPopup();
  QTRY_VERIFY(combo->view()->isVisible());
  QTest::keyClick(combo->view(), Qt::Key_Down);
  QTest::keyClick(combo->view(), Qt::Key_Escape);
  QTRY_VERIFY(!combo->view()->isVisible());
  QVERIFY(test::queue_drained());
  QVERIFY(!QApplication::activeModalWidget());
  QCOMPARE(combo->currentIndex(), 0);
  QCOMPARE(test::focused(), QStringLiteral("组合框_衣服"));
}

// For each control, Return, keypad Enter and F1 must leave the focus and the summary as they were
// and open no modal widget; the summary is read again for each control.
void KeyboardTest::enter_and_f1_do_nothing() {
  for (const char* name :
       {"编辑框_武器图片编号", "按钮_使用说明", "超级按钮_衣服计算", "组合框_衣服"}) {
    QWidget* widget = find(*window_, name);
    widget->setFocus(Qt::TabFocusReason);
    const QString summary = window_->summary_box()->toPlainText();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_F1}) QTest::keyClick(widget, key);
    QVERIFY(test::queue_drained());
    QCOMPARE(test::focused(), QString::fromUtf8(name));
    QCOMPARE(window_->summary_box()->toPlainText(), summary);
    QVERIFY(!QApplication::activeModalWidget());
  }
}

WINDOW_TEST_MAIN(KeyboardTest)
#include "ui_keyboard_test.moc"
