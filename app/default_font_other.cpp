#include "app/default_font.h"

namespace app {

// Windows and macOS name real families in their default fonts.
void name_default_font_family() {}

}  // namespace app
