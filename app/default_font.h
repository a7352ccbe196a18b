#pragma once
// The default font, named by the family that draws it.

namespace app {

// Qt's default font may name a fontconfig alias ("Sans Serif") that no
// installed font carries: Qt then has fontconfig sort every installed font,
// once for the first Latin text and again for the first Chinese text, about
// half a millisecond each at start. Named by the family fontconfig picks for
// the alias, the font draws with the same face and those sorts are not needed.
// Needs the application object; changes nothing where the default font
// already names an installed family, or where fonts do not come from
// fontconfig.
void name_default_font_family();

}  // namespace app
