#include "app/default_font.h"

namespace app {

// Windows and macOS load their fonts without fontconfig, and name real
// families in their default fonts.
void load_font_configuration_early() {}
void name_default_font_family() {}

}  // namespace app
