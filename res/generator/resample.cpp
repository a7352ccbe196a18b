#include "resample.h"

#include <algorithm>
#include <array>

namespace resgen {
namespace {

// Both images laid on one grid: a source pixel is `to` units wide, an output
// pixel `from` units, so every overlap is a whole number of units.
int overlap(int out_index, int src_index, int from, int to) {
  const int start = std::max(out_index * from, src_index * to);
  const int end = std::min((out_index + 1) * from, (src_index + 1) * to);
  return std::max(0, end - start);
}

}  // namespace

Image resample_square(const Image& square, int size) {
  const int from = square.width();
  Image out(size, size, Rgb{0, 0, 0});
  const int area = from * from;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      std::array<int, 3> sum{};
      // Only the source pixels under this output pixel can overlap it.
      for (int sy = y * from / size; sy <= std::min(from - 1, ((y + 1) * from - 1) / size); ++sy) {
        for (int sx = x * from / size; sx <= std::min(from - 1, ((x + 1) * from - 1) / size);
             ++sx) {
          const int weight = overlap(x, sx, from, size) * overlap(y, sy, from, size);
          const Rgb c = square.at(sx, sy);
          sum[0] += c.r * weight;
          sum[1] += c.g * weight;
          sum[2] += c.b * weight;
        }
      }
      const auto channel = [area](int total) {
        return static_cast<std::uint8_t>((total + area / 2) / area);
      };
      out.set(x, y, Rgb{channel(sum[0]), channel(sum[1]), channel(sum[2])});
    }
  }
  return out;
}

}  // namespace resgen
