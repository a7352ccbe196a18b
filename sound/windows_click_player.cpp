#include <mmsystem.h>
#include <windows.h>

#include <vector>

#include "sound/click_player.h"
#include "sound/embedded_clip.h"

namespace sound {
namespace {

// PlaySoundW plays the clip from memory without waiting for it; with
// SND_NOSTOP it refuses, rather than cuts short, while a sound still plays.
class WindowsClickPlayer : public ClickPlayer {
 public:
  void prepare() override {
    if (wav_.empty()) wav_ = embedded_click_wav();
  }
  bool play() override {
    if (wav_.empty()) return false;
    return PlaySoundW(reinterpret_cast<LPCWSTR>(wav_.data()), nullptr,
                      SND_MEMORY | SND_ASYNC | SND_NOSTOP | SND_NODEFAULT) != FALSE;
  }

 private:
  std::vector<unsigned char> wav_;  // must outlive the sound being played
};

}  // namespace

std::unique_ptr<ClickPlayer> make_click_player() { return std::make_unique<WindowsClickPlayer>(); }

}  // namespace sound
