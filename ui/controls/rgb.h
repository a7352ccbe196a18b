#pragma once

namespace ui {

// A colour of the layout, as constant data.
struct Rgb {
  int r, g, b;
};

}  // namespace ui
