#include <fontconfig/fontconfig.h>

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <algorithm>
#include <memory>

#include "app/default_font.h"

namespace app {
namespace {

using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;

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

void name_default_font_family() {
  QFont font = QGuiApplication::font();
  if (!is_alias(font.family()) && QFontDatabase::hasFamily(font.family())) return;
  const QString family = matched_family(font);
  if (family.isEmpty()) return;
  font.setFamilies({family});
  QGuiApplication::setFont(font);
}

}  // namespace app
