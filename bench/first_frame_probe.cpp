// Loaded into a program under test (LD_PRELOAD) by startup_bench: the first
// time the program sends window contents to the X server, with shared memory
// or without, it writes the monotonic clock's nanoseconds, once, to the file
// descriptor named in FIRST_FRAME_PROBE_FD, then passes the request on.
// libxcb-shm's header need not be installed: its call is declared here as the
// library exports it.

#include <dlfcn.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <ctime>

namespace {

std::atomic_flag reported;  // clear

void report_first_frame() {
  if (reported.test_and_set()) return;
  const char* fd_text = std::getenv("FIRST_FRAME_PROBE_FD");
  if (fd_text == nullptr) return;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::int64_t ns = std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
  const int fd = std::atoi(fd_text);
  // A short write leaves the harness without a frame, which it reports.
  [[maybe_unused]] const ssize_t written = write(fd, &ns, sizeof ns);
  close(fd);
}

// The library's own function. Qt loads the xcb libraries with its platform
// plugin, out of the global scope that RTLD_NEXT searches.
template <typename Function>
Function next(const char* library, const char* name) {
  void* loaded = dlopen(library, RTLD_LAZY | RTLD_NOLOAD);
  return reinterpret_cast<Function>(loaded ? dlsym(loaded, name) : nullptr);
}

}  // namespace

extern "C" {

xcb_void_cookie_t xcb_shm_put_image(xcb_connection_t* c, xcb_drawable_t drawable, xcb_gcontext_t gc,
                                    uint16_t total_width, uint16_t total_height, uint16_t src_x,
                                    uint16_t src_y, uint16_t src_width, uint16_t src_height,
                                    int16_t dst_x, int16_t dst_y, uint8_t depth, uint8_t format,
                                    uint8_t send_event, uint32_t shmseg, uint32_t offset) {
  report_first_frame();
  static const auto call =
      next<decltype(&xcb_shm_put_image)>("libxcb-shm.so.0", "xcb_shm_put_image");
  return call(c, drawable, gc, total_width, total_height, src_x, src_y, src_width, src_height,
              dst_x, dst_y, depth, format, send_event, shmseg, offset);
}

xcb_void_cookie_t xcb_put_image(xcb_connection_t* c, uint8_t format, xcb_drawable_t drawable,
                                xcb_gcontext_t gc, uint16_t width, uint16_t height, int16_t dst_x,
                                int16_t dst_y, uint8_t left_pad, uint8_t depth, uint32_t data_len,
                                const uint8_t* data) {
  report_first_frame();
  static const auto call = next<decltype(&xcb_put_image)>("libxcb.so.1", "xcb_put_image");
  return call(c, format, drawable, gc, width, height, dst_x, dst_y, left_pad, depth, data_len,
              data);
}

}  // extern "C"
