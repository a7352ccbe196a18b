/*
 * Holds a width x height grid of Rgb in one vector, row by row, with pixel (x, y) at index y *
 * width + x. at and set read and write it without range checks, so x must lie in [0, width) and y
 * in [0, height).
 */
#pragma once
// A plain 24-bit RGB raster, top row first; the encoders decide the row order.

#include <cstdint>
#include <vector>

namespace resgen {

struct Rgb {
  std::uint8_t r, g, b;
  friend bool operator==(Rgb, Rgb) = default;
};

class Image {
 public:
  Image(int width, int height, Rgb fill)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb at(int x, int y) const { return pixels_[index(x, y)]; }
  void set(int x, int y, Rgb colour) { pixels_[index(x, y)] = colour; }

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
           static_cast<std::size_t>(x);
  }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

}  // namespace resgen
