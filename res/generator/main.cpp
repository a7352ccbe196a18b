// Writes the program's pictures, click sound and icon into the directory given
// as the only argument, in the folders the resource paths name (res/resources.h).

#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

#include "bmp.h"
#include "button_art.h"
#include "click_clip.h"
#include "ico.h"
#include "icon_art.h"
#include "png.h"
#include "raw.h"
#include "res/resources.h"
#include "resample.h"
#include "wav.h"

namespace {

// Drawn stretched over the window at the end of the closing effect.
constexpr int GREY_WIDTH = 108;
constexpr int GREY_HEIGHT = 76;
constexpr resgen::Rgb GREY{192, 192, 192};

// Creates any missing folders first; create_directories throws on failure rather than returning.
// The stream state is tested after close, so a failed write or a failed flush on close both print
// a message and return false.
bool write_file(const std::filesystem::path& path, const resgen::Bytes& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::cerr << "cannot write " << path.string() << '\n';
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace resgen;
  // The exit status is 2 for a wrong argument count, 1 below for any failed write, and 0 when
  // every file was written.
  if (argc != 2) {
    std::cerr << "usage: res_generator OUTPUT_DIR\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  // The && chain short-circuits: after the first failed write, no later picture is drawn, encoded
  // or written, and ok stays false.
  bool ok = write_file(dir / res::file_path(res::BUTTON_NORMAL_PICTURE.path),
                       encode_bmp(draw_button_picture(ButtonLook::normal), BmpDepth::rgb32)) &&
            write_file(dir / res::file_path(res::BUTTON_HOVER_PICTURE.path),
                       encode_bmp(draw_button_picture(ButtonLook::hover), BmpDepth::rgb32)) &&
            write_file(dir / res::file_path(res::GREY_PICTURE.path),
                       encode_bmp(Image(GREY_WIDTH, GREY_HEIGHT, GREY), BmpDepth::rgb24)) &&
            write_file(dir / res::file_path(res::CLICK_SOUND), encode_wav(synthesise_click()));

  // The icon is drawn once at 32 pixels, and every other icon file is resampled from this one
  // image.
  const Image icon = draw_app_icon();
  ok = ok && write_file(dir / res::file_path(res::ICON_ART),
                        encode_rgbx(resample_square(icon, res::ICON_ART_SIZE)));
  for (const res::IconFile& sized : res::APP_ICONS) {
    ok = ok && write_file(dir / sized.path, encode_png(resample_square(icon, sized.size)));
  }
  std::vector<Image> ico_images;
  // The .ico holds one image per size in WINDOWS_ICON_SIZES, in that order.
  for (int size : res::WINDOWS_ICON_SIZES) ico_images.push_back(resample_square(icon, size));
  ok = ok && write_file(dir / res::WINDOWS_ICON_FILE, encode_ico(ico_images)) &&
       write_file(dir / "icons/app.bmp", encode_bmp(icon, BmpDepth::rgb24));
  return ok ? 0 : 1;
}
