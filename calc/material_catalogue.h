#pragma once
// The fixed material lists: which image numbers each material file holds and
// which Shape offset the game adds for it.

#include <array>
#include <cstdint>
#include <string_view>

namespace calc {

enum class MaterialKind { weapon, clothes };

struct MaterialEntry {
  std::int32_t position;
  std::string_view file_name;
  std::int32_t max_image_no;
  std::int32_t shape_offset;
};

inline constexpr int MATERIAL_COUNT = 5;
using MaterialList = std::array<MaterialEntry, MATERIAL_COUNT>;

// Weapon files in combo-box order. Rows 2 and 3 share one range but not their offset.
inline constexpr MaterialList WEAPON_MATERIALS{{
    {0, "Weapon.wzl", 45599, 1},
    {1, "Weapon2.wzl", 25199, 100},
    {2, "Weapon3.wzl", 32399, 150},
    {3, "Weapon4.wzl", 32399, 200},
    {4, "Weapon5.wzl", 10799, 250},
}};

// Clothes files in combo-box order. Hum4.wzl really ends at 11375.
inline constexpr MaterialList CLOTHES_MATERIALS{{
    {0, "Hum.wzl", 14399, 1},
    {1, "Hum2.wzl", 14399, 100},
    {2, "Hum3.wzl", 27599, 150},
    {3, "Hum4.wzl", 11375, 200},
    {4, "Hum5.wzl", 2399, 250},
}};

// Every appearance is a block of this many consecutive images.
inline constexpr std::int32_t IMAGES_PER_SHAPE = 1200;
// Allowance of the range test at both ends.
inline constexpr double RANGE_TOLERANCE = 1e-7;

const MaterialList& materials(MaterialKind kind);

// The row for a combo-box position; anything outside 0-4 (-1: no selection)
// behaves as the first file.
const MaterialEntry& material_at(MaterialKind kind, int position);

std::int32_t max_image_no(MaterialKind kind, int position);

}  // namespace calc
