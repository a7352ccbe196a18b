#pragma once
// The click both image buttons share (the sound device is one). One interface,
// one backend per platform, chosen by the build: ALSA loaded at run time on
// Linux, PlaySoundW on Windows, silence elsewhere.

#include <memory>

namespace sound {

class ClickPlayer {
 public:
  virtual ~ClickPlayer() = default;

  // Gets the player ready. Called once the window's first frame is painted, so
  // that frame does not wait for the audio stack; before it play() is silent.
  virtual void prepare() = 0;

  // Starts the click and returns at once. A request while the clip still
  // plays is dropped (false). Silent, and as quick, without a sound device.
  virtual bool play() = 0;
};

// The platform's player, with the embedded clip.
std::unique_ptr<ClickPlayer> make_click_player();

}  // namespace sound
