#pragma once
// The generated resources as the program finds them: each embedded file's
// resource path (the generator writes it to the same path below its output
// folder, which is the resource root), and the click clip's format.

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
inline constexpr Picture APP_ICON{":/icons/app.png", "PNG"};
inline constexpr std::string_view CLICK_SOUND = ":/sounds/click.wav";

// Where the generator writes a resource, relative to its output folder.
constexpr std::string_view file_path(std::string_view resource) { return resource.substr(2); }

// The click: 16-bit stereo PCM, 1279 frames at 22,050 per second (58 ms).
inline constexpr int CLICK_SAMPLE_RATE = 22050;
inline constexpr int CLICK_CHANNELS = 2;
inline constexpr int CLICK_FRAMES = 1279;
inline constexpr int CLICK_MS = CLICK_FRAMES * 1000 / CLICK_SAMPLE_RATE;

}  // namespace res
