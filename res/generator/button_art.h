#pragma once
// The calculate button's two 92 x 22 pictures: a dark bevelled panel with the
// caption 开始计算 in a yellow-to-orange gradient. Pure black is the
// transparent colour: it surrounds the panel, where the button's own outline
// shows through.

#include "image.h"

namespace resgen {

enum class ButtonLook { normal, hover };

Image draw_button_picture(ButtonLook look);

}  // namespace resgen
