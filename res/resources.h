#pragma once
// The generated resources as the program finds them: each embedded file's
// resource path (the generator writes it to the same path below its output
// folder, which is the resource root), and the click clip's format.

#include <array>
#include <cstddef>
#include <string_view>

namespace res {

// A picture with its format named, so that loading it asks one image reader
// rather than trying (and loading) every image plugin.
struct Picture {
  std::string_view path;
  const char* format;
};

inline constexpr Picture BUTTON_NORMAL_PICTURE{":/pictures/button_normal.bmp", "BMP"};
inline constexpr Picture BUTTON_HOVER_PICTURE{":/pictures/button_hover.bmp", "BMP"};
inline constexpr Picture GREY_PICTURE{":/pictures/grey.bmp", "BMP"};

// The program icon's pixel art, embedded as bare pixels (R, G, B, 255 per
// pixel, row by row): the window makes its icon from it before the first frame
// with no image reader, and so without looking through the image plugins.
inline constexpr std::string_view ICON_ART = ":/icons/app_32.rgbx";
inline constexpr int ICON_ART_SIZE = 32;
// The sizes the window offers the window manager (_NET_WM_ICON on X), each a
// scale-up of the art with hard pixel edges.
inline constexpr std::array<int, 3> WINDOW_ICON_SIZES{32, 64, 128};

// The program icon as PNG files at the same scale-ups, not embedded: the
// desktop theme's icons (256 is for launchers only).
struct IconFile {
  int size;
  std::string_view path;  // below the generator's output folder
};
inline constexpr std::array<IconFile, 4> APP_ICONS{{
    {32, "icons/app_32.png"},
    {64, "icons/app_64.png"},
    {128, "icons/app_128.png"},
    {256, "icons/app_256.png"},
}};

// The Windows icon, not embedded: Explorer's small and large views, the task
// bar, and the large tiles.
inline constexpr std::string_view WINDOWS_ICON_FILE = "icons/app.ico";
inline constexpr std::array<int, 4> WINDOWS_ICON_SIZES{16, 32, 48, 256};
inline constexpr std::string_view CLICK_SOUND = ":/sounds/click.wav";

// Where the generator writes a resource, relative to its output folder.
constexpr std::string_view file_path(std::string_view resource) { return resource.substr(2); }

// The click: 16-bit stereo PCM, 1279 frames at 22,050 per second (58 ms).
inline constexpr int CLICK_SAMPLE_RATE = 22050;
inline constexpr int CLICK_CHANNELS = 2;
inline constexpr int CLICK_FRAMES = 1279;

}  // namespace res
