// The default font named by its family: the same face draws it as before,
// and Qt no longer has to resolve an alias itself. The font configuration
// loads early, as in the program.

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

#include "app/chinese_ui.h"
#include "app/default_font.h"

class DefaultFontTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { QGuiApplication::setFont(QFont()); }

  void same_face_by_its_family_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("renamed");
    // Qt's names for fontconfig's generic aliases; a family nothing installs
    // (Qt then draws fontconfig's best match as well); a family installed.
    QTest::newRow("sans serif") << QStringLiteral("Sans Serif") << true;
    QTest::newRow("serif") << QStringLiteral("Serif") << true;
    QTest::newRow("monospace") << QStringLiteral("Monospace") << true;
    QTest::newRow("not installed") << QStringLiteral("No Such Family 9f3c") << true;
    QTest::newRow("installed") << QStringLiteral("DejaVu Sans") << false;
  }

  void same_face_by_its_family() {
    QFETCH(QString, family);
    QFETCH(bool, renamed);
    const QFont requested(family, 11, QFont::Normal);
    const QFontInfo drawn_before(requested);
    QGuiApplication::setFont(requested);

    app::name_default_font_family();

    const QFont named = QGuiApplication::font();
    const QFontInfo drawn_after(named);
    QCOMPARE(drawn_after.family(), drawn_before.family());
    QCOMPARE(drawn_after.styleName(), drawn_before.styleName());
    QCOMPARE(named.pointSizeF(), requested.pointSizeF());
    QCOMPARE(named.weight(), requested.weight());
    if (renamed) {
      QVERIFY(named.family() != family);
      QVERIFY2(QFontDatabase::hasFamily(named.family()), qPrintable(named.family()));
    } else {
      QCOMPARE(named.family(), family);
    }
  }
};

int main(int argc, char** argv) {
  app::prefer_chinese_fonts();
  app::load_font_configuration_early();
  QApplication application(argc, argv);
  DefaultFontTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_default_font_test.moc"
