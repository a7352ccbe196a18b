// An accepted close ends the program: the closing effect runs, no handler runs
// after the end has begun, the window goes, the end routine runs once.
// Each test ends the program, so ctest runs each one in a process of its own.

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <csignal>

#include "app/chinese_ui.h"
#include "app/session.h"
#include "app/termination_signals.h"
#include "lifecycle/lifecycle.h"
#include "support/window_test.h"
#include "ui/controls/image_button.h"
#include "ui/controls/image_number_box.h"

using test::find;

class EndingTest : public test::WindowTest {
  Q_OBJECT

 private slots:
  // The window is deleted by the end itself, not by the fixture.
  void init() {
    lifecycle::register_end_routine([this] { ++end_routine_runs_; });
    program_window_ = test::start_window().release();
    QVERIFY(test::show_and_activate(*program_window_));
  }

  void yes_ends_after_the_closing_effect();
  void yes_nested_in_a_closing_effect_wait();
  void logoff_yes_while_the_range_error_is_open();
  void termination_signal_while_the_question_is_open();

 private:
  void verify_ended();

  QPointer<ui::MainWindow> program_window_;
  int end_routine_runs_ = 0;
};

void EndingTest::verify_ended() {
  QVERIFY(lifecycle::ending());
  QVERIFY(lifecycle::events_blocked());
  QVERIFY(program_window_);  // deleted only once the handlers have unwound
  QVERIFY(!program_window_->isVisible());

  // A click that arrives now runs no handler, and leaving a box normalises nothing.
  auto* result = find<QLineEdit>(*program_window_, "编辑框_衣服结果");
  auto* box = find<QLineEdit>(*program_window_, "编辑框_衣服图片编号");
  auto* button = find<ui::ImageButton>(*program_window_, "超级按钮_衣服计算");
  QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
  QCoreApplication::processEvents();
  QCOMPARE(result->text(), QStringLiteral("DB字段Shap值"));
  QCOMPARE(box->text(), QStringLiteral("0"));

  QCOMPARE(end_routine_runs_, 0);
  QCOMPARE(lifecycle::finish_program(0), 0);
  QVERIFY(!program_window_);
  QCOMPARE(end_routine_runs_, 1);
  lifecycle::finish_program(0);
  QCOMPARE(end_routine_runs_, 1);
}

void EndingTest::yes_ends_after_the_closing_effect() {
  const QRect outer = program_window_->frameGeometry();
  QRect last_seen;
  QTimer watch;
  connect(&watch, &QTimer::timeout, this, [&] {
    if (program_window_ && program_window_->isVisible())
      last_seen = program_window_->frameGeometry();
  });
  watch.start(1);
  auto seen = test::answer_next_box(QMessageBox::Yes);
  QTest::keyClick(find(*program_window_, "编辑框_武器图片编号"), Qt::Key_Escape);
  QVERIFY(seen->seen);
  // The closing effect ran: the window ended far smaller than it started.
  QVERIFY2(last_seen.width() < outer.width() / 2, qPrintable(QString::number(last_seen.width())));
  verify_ended();
}

void EndingTest::yes_nested_in_a_closing_effect_wait() {
  std::shared_ptr<test::SeenBox> inner;
  auto outer = test::answer_next_box(QMessageBox::Yes, [&] {
    // Runs inside the closing effect's first waits, once the box has gone.
    QTimer::singleShot(40, program_window_, [&] {
      auto* weapon_button = find<ui::ImageButton>(*program_window_, "超级按钮_武器计算");
      weapon_button->click();    // a calculation in the middle of the closing effect is harmless
      program_window_->close();  // dropped: the window is already closing
      // Log-off asks again; Yes there ends the program from inside the closing effect.
      inner = test::answer_next_box(QMessageBox::Yes);
      QVERIFY(!app::refuses_logoff(*program_window_));
    });
  });
  QVERIFY(!program_window_->close());
  QVERIFY(outer->seen);
  QVERIFY(inner && inner->seen);
  QVERIFY2(unexpected_box().isEmpty(), qPrintable(unexpected_box()));
  QCOMPARE(find<QLineEdit>(*program_window_, "编辑框_武器结果")->text(),
           QStringLiteral("Shap值 = 1"));
  verify_ended();
}

void EndingTest::logoff_yes_while_the_range_error_is_open() {
  const QString summary = program_window_->summary_box()->toPlainText();
  std::shared_ptr<test::SeenBox> question;
  auto error = test::answer_next_box(QMessageBox::Ok, [&] {
    // The log-off asks on top of the error box; Yes ends the program there.
    question = test::answer_next_box(QMessageBox::Yes);
    QVERIFY(!app::refuses_logoff(*program_window_));
  });
  type_and_calculate(program_window_->panels()[0], QStringLiteral("99999999"));
  QVERIFY(error->seen);
  QVERIFY(question && question->seen);
  QCOMPARE(question->caption, QStringLiteral("温馨提示："));
  // The calculation stopped where the program ended: no summary written.
  QCOMPARE(program_window_->summary_box()->toPlainText(), summary);
  verify_ended();
}

void EndingTest::termination_signal_while_the_question_is_open() {
  app::end_on_termination_signals();
  bool ended_while_open = false;
  auto seen = test::answer_next_box(QMessageBox::No, [&] {
    std::raise(SIGTERM);
    ended_while_open = QTest::qWaitFor([] { return lifecycle::ending(); });
  });
  QTest::keyClick(find(*program_window_, "编辑框_武器图片编号"), Qt::Key_Escape);
  QVERIFY(seen->seen);
  QVERIFY(ended_while_open);
  verify_ended();
}

WINDOW_TEST_MAIN(EndingTest)
#include "ui_ending_test.moc"
