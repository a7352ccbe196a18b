#pragma once
// The button click: a short wooden tick synthesised from damped partials and a
// burst of noise, faded to exact silence.

#include "wav.h"

namespace resgen {

PcmClip synthesise_click();

}  // namespace resgen
