// Chinese drawn as Chinese, not as empty boxes: every text the window and its
// boxes show is laid out in the font its control uses, and the fonts Qt picks
// (the control's own, or a fallback) must hold a glyph for every character.
// Where a font lacks one, Qt draws glyph 0, the "missing" box.

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QGlyphRun>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextLayout>

#include "calc/texts.h"
#include "support/window_test.h"
#include "ui/controls/qt_text.h"

namespace {

// The lines of the text whose layout in the font shows a missing-glyph box.
QStringList lines_with_missing_glyphs(const QString& text, const QFont& font) {
  QStringList missing;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("\r?\n")))) {
    QTextLayout layout(line, font);
    layout.beginLayout();
    while (layout.createLine().isValid()) {
    }
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns()) {
      if (run.glyphIndexes().contains(0)) {
        missing << line;
        break;
      }
    }
  }
  return missing;
}

}  // namespace

class FontsTest : public test::WindowTest {
  Q_OBJECT

 private slots:
  void every_control_text_has_its_glyphs() {
    QStringList missing;
    auto check = [&missing](const QString& text, const QWidget* control) {
      for (const QString& line : lines_with_missing_glyphs(text, control->font()))
        missing << control->objectName() + QStringLiteral(": ") + line;
    };
    int texts = 0;
    for (const QWidget* control : window_->findChildren<QWidget*>()) {
      if (const auto* label = qobject_cast<const QLabel*>(control)) {
        check(label->text(), control);
      } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        check(button->text(), control);
      } else if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i) check(combo->itemText(i), control);
      } else if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
        check(edit->text(), control);
      } else if (const auto* summary = qobject_cast<const QPlainTextEdit*>(control)) {
        check(summary->toPlainText(), control);
      } else {
        continue;
      }
      ++texts;
    }
    QVERIFY2(texts > 10, "the window's controls were not found");
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
  }

  // The message boxes' texts and Qt's own Chinese button captions, in the
  // font a message box uses.
  void every_box_text_has_its_glyphs() {
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok);
    QStringList texts = {
        ui::qt_text(calc::CLOSE_CAPTION),       ui::qt_text(calc::CLOSE_QUESTION),
        ui::qt_text(calc::RANGE_ERROR_CAPTION), ui::qt_text(calc::range_error_text(25199)),
        ui::qt_text(calc::FATAL_ERROR_TEXT),    ui::qt_text(calc::INSTRUCTIONS_TEXT),
    };
    for (const QAbstractButton* button : box.buttons()) texts << button->text();
    QStringList missing;
    for (const QString& text : texts) missing << lines_with_missing_glyphs(text, box.font());
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(u'\n')));
  }

#ifdef Q_OS_WIN
  // A Chinese Windows' interface fonts, whatever the system's language, and
  // one of them is what Windows gives (Wine: through its font replacements).
  void asks_for_a_chinese_windows_interface_font() {
    const QStringList asked = window_->font().families();
    QCOMPARE(asked.value(0), QStringLiteral("Microsoft YaHei UI"));
    const QString given = QFontInfo(window_->font()).family();
    qInfo("asked for %s; given %s", qPrintable(asked.join(QStringLiteral(", "))),
          qPrintable(given));
    QVERIFY2(asked.contains(given), qPrintable(given));
  }
#endif
};

WINDOW_TEST_MAIN(FontsTest)
#include "ui_fonts_test.moc"
