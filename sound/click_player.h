#pragma once
// The click both image buttons share (the sound device is one). One interface,
// one backend per platform, chosen by the build.

#include <memory>

namespace sound {

class ClickPlayer {
 public:
  virtual ~ClickPlayer() = default;

  // Gets the sound device ready. Called once the window is first shown, so the
  // first frame does not wait for the audio stack; before it play() is silent.
  virtual void prepare() = 0;

  // Starts the click and returns at once. A request while the clip still plays
  // is dropped (false). Silent, but timed alike, when there is no sound device.
  virtual bool play() = 0;
};

// The platform's player.
std::unique_ptr<ClickPlayer> make_click_player();

}  // namespace sound
