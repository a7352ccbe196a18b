#pragma once
// Fonts at start-up: the font configuration loaded while the application
// object connects to the display, and the default font named by the family
// that draws it.

namespace app {

// Before the application object exists, after any change this program makes
// to the environment: where fonts come from fontconfig, its configuration
// (a few milliseconds of reading files) loads on a thread of its own while
// the application object is built. name_default_font_family() waits for it.
// Changes nothing where fonts do not come from fontconfig, or where Qt's
// platform plugin may change the environment meanwhile (Wayland).
void load_font_configuration_early();

// Qt's default font may name a fontconfig alias ("Sans Serif") that no
// installed font carries: Qt then has fontconfig sort every installed font,
// once for the first Latin text and again for the first Chinese text, about
// half a millisecond each at start. Named by the family fontconfig picks for
// the alias, the font draws with the same face and those sorts are not needed.
// Needs the application object; waits for the early load of the font
// configuration, if one was started. Changes nothing where the default font
// already names an installed family, or where fonts do not come from
// fontconfig.
void name_default_font_family();

}  // namespace app
