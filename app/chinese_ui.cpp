#include "app/chinese_ui.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QTranslator>
#include <clocale>
#include <cstring>

#ifdef Q_OS_UNIX
#include <langinfo.h>
#endif

namespace app {

void prefer_chinese_fonts() {
  if (qEnvironmentVariableIsEmpty("FC_LANG")) qputenv("FC_LANG", "zh-cn");
}

void use_chinese_interface_font() {
#ifdef Q_OS_WIN
  // What a Chinese Windows draws its interface in, newest first: Microsoft
  // YaHei UI since Windows 8, Microsoft YaHei since Vista, SimSun before.
  static const QStringList families = {QStringLiteral("Microsoft YaHei UI"),
                                       QStringLiteral("Microsoft YaHei"), QStringLiteral("SimSun")};
  QFont font = QApplication::font();
  font.setFamilies(families);
  QApplication::setFont(font);
#endif
}

void use_utf8_characters() {
#ifdef Q_OS_UNIX
  // Qt 6.4 leaves LC_CTYPE as the environment sets it.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
#endif
}

void load_chinese_translation(QTranslator& translator) {
  if (translator.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"),
                      QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QCoreApplication::installTranslator(&translator);
  }
}

}  // namespace app
