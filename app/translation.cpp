/*
 * Installs Qt's qtbase catalogue for Chinese (China), looked up in Qt's translations directory,
 * only when that catalogue loads.
 */
#include "app/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace app {

void load_chinese_translation(QTranslator& translator) {
  if (translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // The application keeps this pointer, so the caller's translator must outlive its
    // installation.
    QCoreApplication::installTranslator(&translator);
  }
}

}  // namespace app
