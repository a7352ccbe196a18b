#pragma once
// The program icon: a bronze calculator beside an upright sword, 32 x 32.

#include "image.h"

namespace resgen {

Image draw_app_icon();

}  // namespace resgen
