// PlaySoundW and its flags (mmsystem.h) come with windows.h.
#include <windows.h>

#include "sound/embedded_clip.h"
#include "sound/windows_click_player.h"

namespace sound {
namespace {

// From memory, without waiting, never cutting a click short, and no default
// beep when the clip cannot play.
constexpr DWORD CLICK_FLAGS = SND_MEMORY | SND_ASYNC | SND_NOSTOP | SND_NODEFAULT;

class WindowsClickPlayer : public ClickPlayer {
 public:
  WindowsClickPlayer(std::vector<unsigned char> (*clip)(), PlaySoundFunction play_sound)
      : clip_(clip), play_sound_(play_sound) {}

  // The clip plays from our memory: stop it before that memory goes.
  ~WindowsClickPlayer() override {
    if (!wav_.empty()) play_sound_(nullptr, nullptr, 0);
  }

  void prepare() override {
    if (wav_.empty()) wav_ = clip_();
  }

  bool play() override {
    if (wav_.empty()) return false;
    return play_sound_(reinterpret_cast<const wchar_t*>(wav_.data()), nullptr, CLICK_FLAGS) !=
           FALSE;
  }

 private:
  std::vector<unsigned char> (*clip_)();
  PlaySoundFunction play_sound_;
  std::vector<unsigned char> wav_;
};

int system_play_sound(const wchar_t* sound, void* module, unsigned long flags) {
  return PlaySoundW(sound, static_cast<HMODULE>(module), flags);
}

}  // namespace

std::unique_ptr<ClickPlayer> make_windows_click_player(std::vector<unsigned char> (*clip)(),
                                                       PlaySoundFunction play_sound) {
  return std::make_unique<WindowsClickPlayer>(clip, play_sound);
}

std::unique_ptr<ClickPlayer> make_click_player() {
  return make_windows_click_player(embedded_click_wav, system_play_sound);
}

}  // namespace sound
