#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/default_font.h"

namespace app {
namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

// Joins when destroyed, so that a path that never waits for it still ends cleanly.
std::jthread configuration_loader;

// Fontconfig reads the environment while it loads, and glibc's getenv is not
// safe against setenv or unsetenv in another thread. While the application
// object is built, Qt's X11 plugin removes only DESKTOP_STARTUP_ID and the
// offscreen plugin changes nothing; on Wayland, Qt's plugins and themes add
// and remove variables, so there fontconfig loads when Qt first asks for it.
bool qt_platform_keeps_environment() {
  const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  if (platform.isEmpty()) return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  return platform.startsWith("xcb") || platform.startsWith("offscreen");
}

// glibc removes a variable by moving every later one down in place, under
// any reader; removing the last one moves nothing.
void move_to_end_of_environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return;
  const std::string kept = value;
  unsetenv(name);
  setenv(name, kept.c_str(), 1);
}

// The families Qt lists for fontconfig's generic aliases: no font stands
// behind them, and Qt draws them with the first font fontconfig sorts.
constexpr QLatin1StringView QT_ALIAS_FAMILIES[] = {
    QLatin1StringView("Serif"), QLatin1StringView("Sans Serif"), QLatin1StringView("Monospace")};

bool is_alias(const QString& family) {
  return std::ranges::any_of(QT_ALIAS_FAMILIES, [&family](QLatin1StringView alias) {
    return family.compare(alias, Qt::CaseInsensitive) == 0;
  });
}

int fontconfig_slant(QFont::Style style) {
  switch (style) {
    case QFont::StyleItalic:
      return FC_SLANT_ITALIC;
    case QFont::StyleOblique:
      return FC_SLANT_OBLIQUE;
    case QFont::StyleNormal:
      break;
  }
  return FC_SLANT_ROMAN;
}

// The family fontconfig puts first for the font's family, asked as Qt asks
// when it falls back (family, slant, the configuration's substitutions and
// default language); empty when fontconfig has no answer.
QString matched_family(const QFont& font) {
  const Pattern pattern(FcPatternCreate(), &FcPatternDestroy);
  if (!pattern) return {};
  const QByteArray family = font.family().toUtf8();
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.data()));
  FcPatternAddInteger(pattern.get(), FC_SLANT, fontconfig_slant(font.style()));
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  const Pattern match(FcFontMatch(nullptr, pattern.get(), &result), &FcPatternDestroy);
  FcChar8* name = nullptr;
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &name) != FcResultMatch) return {};
  return QString::fromUtf8(reinterpret_cast<const char*>(name));
}

}  // namespace

void load_font_configuration_early() {
  if (!qt_platform_keeps_environment()) return;
  move_to_end_of_environment("DESKTOP_STARTUP_ID");
  // The application object sets the locale from the environment, and
  // fontconfig reads numbers by it: set now, Qt's setting changes nothing.
  std::setlocale(LC_ALL, "");
  configuration_loader = std::jthread([] { FcInit(); });
}

void name_default_font_family() {
  if (configuration_loader.joinable()) configuration_loader.join();
  QFont font = QGuiApplication::font();
  if (!is_alias(font.family()) && QFontDatabase::hasFamily(font.family())) return;
  const QString family = matched_family(font);
  if (family.isEmpty()) return;
  font.setFamilies({family});
  QGuiApplication::setFont(font);
}

}  // namespace app
