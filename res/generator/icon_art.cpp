/*
 * Draws the 32 x 32 program icon from a character map in which each character of ART names a
 * colour through PALETTE. find_entry looks a character up by linear search, and a compile-time
 * check runs it over every cell. If any character lacked a colour, the build would fail.
 * draw_app_icon then copies the map pixel by pixel into an Image, top row first.
 */
#include "icon_art.h"

#include <array>
#include <string_view>

namespace resgen {
namespace {

constexpr int SIZE = 32;

// One character per pixel; PALETTE below gives each character's colour.
constexpr std::array<std::string_view, SIZE> ART{
    "................................",  //
    "..........................w.....",  //
    ".........................wwg....",  //
    "..ooooooooooooooooooo....wwg....",  //
    ".ohhhhhhhhhhhhhhhhhhho...wwg....",  //
    ".ohbbbbbbbbbbbbbbbbbbo...wwg....",  //
    ".ohboooooooooooooobbbo...wwg....",  //
    ".ohbossssssssssssobbbo...wwg....",  //
    ".ohbosdddsdddsdddobbbo...wwg....",  //
    ".ohbosssdsssdsdsdobbbo...wwg....",  //
    ".ohbossddsdddsdddobbbo...wwg....",  //
    ".ohbosssdsdsssssdobbbo...wwg....",  //
    ".ohbosdddsdddsdddobbbo...wwg....",  //
    ".ohbossssssssssssobbbo...wwg....",  //
    ".ohboooooooooooooobbbo...wwg....",  //
    ".ohbbbbbbbbbbbbbbbbbbo...wwg....",  //
    ".ohbkkkkbkkkkbkkkkbbbo...wwg....",  //
    ".ohbkkkkbkkkkbkkkkbbbo...wwg....",  //
    ".ohbKKKKbKKKKbKKKKbbbo...wwg....",  //
    ".ohbbbbbbbbbbbbbbbbbbo...wwg....",  //
    ".ohbkkkkbkkkkbkkkkbbbo...wwg....",  //
    ".ohbkkkkbkkkkbkkkkbbbo.yyyyyyyy.",  //
    ".ohbKKKKbKKKKbKKKKbbbo.YYYYYYYY.",  //
    ".ohbbbbbbbbbbbbbbbbbbo...nnN....",  //
    ".ohbkkkkbkkkkbrrrrbbbo...nnN....",  //
    ".ohbkkkkbkkkkbrrrrbbbo...nnN....",  //
    ".ohbKKKKbKKKKbRRRRbbbo...nnN....",  //
    ".ohbbbbbbbbbbbbbbbbbbo...nnN....",  //
    ".obbbbbbbbbbbbbbbbbbbo..yyyYY...",  //
    "..ooooooooooooooooooo...YYYYY...",  //
    "................................",  //
    "................................",  //
};

struct PaletteEntry {
  char key;
  Rgb colour;
};
constexpr std::array<PaletteEntry, 16> PALETTE{{
    {'.', {26, 34, 70}},     // night-blue background
    {'o', {72, 40, 12}},     // calculator outline
    {'b', {186, 124, 46}},   // bronze body
    {'h', {238, 190, 112}},  // body highlight
    {'s', {140, 214, 120}},  // display
    {'d', {24, 64, 24}},     // display digits
    {'k', {236, 234, 226}},  // key face
    {'K', {128, 124, 132}},  // key shadow
    {'r', {248, 128, 30}},   // the equals key
    {'R', {156, 64, 8}},     // its shadow
    {'w', {238, 242, 250}},  // blade
    {'g', {138, 148, 172}},  // blade's shaded edge
    {'y', {252, 214, 64}},   // guard and pommel
    {'Y', {176, 128, 24}},   // their shade
    {'n', {112, 60, 28}},    // grip
    {'N', {70, 36, 16}},     // grip's shade
}};

// Returns the first entry with the key, so if two entries share a key, the later one is never
// used. Returns nullptr when nothing matches.
constexpr const PaletteEntry* find_entry(char key) {
  for (const PaletteEntry& entry : PALETTE)
    if (entry.key == key) return &entry;
  return nullptr;
}

constexpr bool art_is_complete() {
  for (std::string_view row : ART) {
    // A row left out of the initializer is an empty string_view, so it fails this size test just
    // as a short or long row does.
    if (row.size() != SIZE) return false;
    for (char key : row)
      if (find_entry(key) == nullptr) return false;
  }
  return true;
}
static_assert(art_is_complete(), "every row 32 wide, every character in the palette");

}  // namespace

Image draw_app_icon() {
  // The background fill is overwritten, because the loop below sets every pixel.
  Image image(SIZE, SIZE, PALETTE[0].colour);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x)
      image.set(x, y,
                find_entry(ART[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])->colour);
  return image;
}

}  // namespace resgen
