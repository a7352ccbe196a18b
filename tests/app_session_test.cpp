// Log-off and shut-down: what the session manager is told, and the close
// question put for it on the real window. The real session managers' side is
// in program_xsmp_test.sh and program_gnome_session_test.sh.

#include <QLineEdit>
#include <QTest>

#include "app/chinese_ui.h"
#include "app/session.h"
#include "lifecycle/lifecycle.h"
#include "support/window_test.h"

namespace {

// Records what the log-off answer asks of the session manager, in order.
class RecordingQuery : public app::LogoffQuery {
 public:
  explicit RecordingQuery(bool allows) : allows_(allows) {}
  bool allows_interaction() override {
    calls << QStringLiteral("allows_interaction");
    return allows_;
  }
  void cancel() override { calls << QStringLiteral("cancel"); }
  void release() override { calls << QStringLiteral("release"); }

  QStringList calls;

 private:
  bool allows_;
};

}  // namespace

class SessionTest : public test::WindowTest {
  Q_OBJECT

 private slots:
  void answer_to_the_session_manager_data();
  void answer_to_the_session_manager();
  void logoff_answered_no_is_refused();
  void logoff_answered_no_leaves_the_window();
  void logoff_while_events_are_blocked_asks_nothing();
};

void SessionTest::answer_to_the_session_manager_data() {
  QTest::addColumn<bool>("allows_interaction");
  QTest::addColumn<bool>("user_refuses");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<QStringList>("calls");
  // The cancel goes out with the end of the interaction: a release first would say "go on".
  QTest::newRow("asked, No") << true << true << true << QStringList{"allows_interaction", "cancel"};
  QTest::newRow("asked, Yes") << true << false << true
                              << QStringList{"allows_interaction", "release"};
  QTest::newRow("no interaction allowed")
      << false << true << false << QStringList{"allows_interaction"};
}

void SessionTest::answer_to_the_session_manager() {
  QFETCH(bool, allows_interaction);
  QFETCH(bool, user_refuses);
  QFETCH(bool, asked);
  QFETCH(QStringList, calls);
  RecordingQuery query(allows_interaction);
  bool was_asked = false;
  app::answer_logoff(query, [&] {
    was_asked = true;
    return user_refuses;
  });
  QCOMPARE(was_asked, asked);
  QCOMPARE(query.calls, calls);
}

void SessionTest::logoff_answered_no_is_refused() {
  auto seen = test::answer_next_box(QMessageBox::No);
  RecordingQuery query(true);
  app::answer_logoff(query, [this] { return app::refuses_logoff(*window_); });
  QVERIFY(seen->seen);
  QCOMPARE(seen->caption, QStringLiteral("温馨提示："));
  QCOMPARE(query.calls, (QStringList{"allows_interaction", "cancel"}));
}

void SessionTest::logoff_answered_no_leaves_the_window() {
  type_and_calculate(weapon(), QStringLiteral("1200"));
  const QString result = weapon().result_box->text();
  auto seen = test::answer_next_box(QMessageBox::No);
  QVERIFY(app::refuses_logoff(*window_));
  QVERIFY(seen->seen);
  QVERIFY(window_->isVisible());
  QCOMPARE(weapon().result_box->text(), result);
  QVERIFY(!lifecycle::ending());
}

void SessionTest::logoff_while_events_are_blocked_asks_nothing() {
  lifecycle::block_events();
  const bool refused = app::refuses_logoff(*window_);
  lifecycle::unblock_events();
  QVERIFY(!refused);
  QVERIFY(!QApplication::activeModalWidget());
}

WINDOW_TEST_MAIN(SessionTest)
#include "app_session_test.moc"
