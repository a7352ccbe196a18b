/*
 * Paints the calculate button's picture. It starts with a transparent-black 92 x 22 image, lays a
 * bevelled panel with cut corners over it, then draws the caption glyphs on top. panel_colour
 * picks each panel pixel from its position and the look. mix blends colours both for the hover
 * glow and for the caption's ink gradient. draw_caption must run after the panel is filled, since
 * it sets only the glyph pixels and leaves the panel showing between them.
 */
#include "button_art.h"

#include <cmath>

#include "glyphs.h"

namespace resgen {
namespace {

constexpr int WIDTH = 92;
constexpr int HEIGHT = 22;

// The button shows columns 6..85 and rows 0..20; the panel leaves a one-pixel
// transparent ring inside that for the button's outline.
constexpr int PANEL_LEFT = 7;
constexpr int PANEL_TOP = 1;
constexpr int PANEL_RIGHT = 84;
constexpr int PANEL_BOTTOM = 19;

constexpr int GLYPH_TOP = 3;
constexpr int GLYPH_GAP = 3;

constexpr Rgb TRANSPARENT{0, 0, 0};
constexpr Rgb PANEL{14, 10, 1};
constexpr Rgb BEVEL_LIGHT{176, 172, 164};
constexpr Rgb BEVEL_DARK{84, 82, 78};
constexpr Rgb INK_TOP{255, 254, 0};
constexpr Rgb INK_BOTTOM{255, 119, 0};
constexpr Rgb GLOW{132, 62, 10};  // hover glow at its strongest, on the bottom row
constexpr int GLOW_ROWS = 8;      // rows above the bottom bevel the glow rises through

Rgb mix(Rgb a, Rgb b, double t) {
  auto channel = [t](int from, int to) {
    // lround rounds halves away from zero: going from 14 to 132 at t = 0.25 gives 14 +
    // lround(29.5) = 44.
    return static_cast<std::uint8_t>(from + std::lround((to - from) * t));
  };
  return {channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b)};
}

bool is_panel_corner(int x, int y) {
  return (x == PANEL_LEFT || x == PANEL_RIGHT) && (y == PANEL_TOP || y == PANEL_BOTTOM);
}

Rgb panel_colour(int x, int y, ButtonLook look) {
  if (is_panel_corner(x, y)) return TRANSPARENT;
  if (y == PANEL_TOP || x == PANEL_LEFT) return BEVEL_LIGHT;
  if (y == PANEL_BOTTOM || x == PANEL_RIGHT) return BEVEL_DARK;
  const int rise = (PANEL_BOTTOM - 1) - y;  // 0 on the lowest inner row
  if (look == ButtonLook::hover && rise < GLOW_ROWS) {
    // The fall-off is squared: row 18 (rise 0) takes the full glow, row 11 (rise 7) gets only
    // 0.125² ≈ 0.016 of it, and row 10 and above stay plain panel.
    const double strength = 1.0 - static_cast<double>(rise) / GLOW_ROWS;
    return mix(PANEL, GLOW, strength * strength);
  }
  return PANEL;
}

void draw_caption(Image& image) {
  const int width = static_cast<int>(CAPTION.size()) * (GLYPH_SIZE + GLYPH_GAP) - GLYPH_GAP;
  // Centres the caption in the panel's 78 columns, 7 through 84, since (92 - width) / 2 equals 7 +
  // (78 - width) / 2. Integer division drops an odd half pixel to the left.
  const int left = (PANEL_LEFT + PANEL_RIGHT + 1 - width) / 2;
  for (std::size_t i = 0; i < CAPTION.size(); ++i) {
    const Glyph& glyph = *CAPTION[i];
    const int glyph_left = left + static_cast<int>(i) * (GLYPH_SIZE + GLYPH_GAP);
    for (int row = 0; row < GLYPH_SIZE; ++row) {
      const Rgb ink = mix(INK_TOP, INK_BOTTOM, static_cast<double>(row) / (GLYPH_SIZE - 1));
      for (int col = 0; col < GLYPH_SIZE; ++col)
        if (glyph[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)] == '#')
          image.set(glyph_left + col, GLYPH_TOP + row, ink);
    }
  }
}

}  // namespace

Image draw_button_picture(ButtonLook look) {
  Image image(WIDTH, HEIGHT, TRANSPARENT);
  for (int y = PANEL_TOP; y <= PANEL_BOTTOM; ++y)
    for (int x = PANEL_LEFT; x <= PANEL_RIGHT; ++x) image.set(x, y, panel_colour(x, y, look));
  draw_caption(image);
  return image;
}

}  // namespace resgen
