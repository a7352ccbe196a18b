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

// The program icon as PNGs, scale-ups of its 32-pixel art with hard pixel edges.
// All are installed as the desktop theme's icons; the first WINDOW_ICON_COUNT
// are embedded and offered to the window manager (256 is for launchers only).
struct IconPicture {
  int size;
  Picture picture;
};
inline constexpr std::array<IconPicture, 4> APP_ICONS{{
    {32, {":/icons/app_32.png", "PNG"}},
    {64, {":/icons/app_64.png", "PNG"}},
    {128, {":/icons/app_128.png", "PNG"}},
    {256, {":/icons/app_256.png", "PNG"}},
}};
inline constexpr std::size_t WINDOW_ICON_COUNT = 3;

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
