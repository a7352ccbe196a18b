#pragma once
// The click through ALSA, whose library is loaded at run time: no link-time
// dependency, and a desktop without ALSA simply stays silent. On PulseAudio
// and PipeWire desktops ALSA's default device reaches the sound server.
// Everything that touches the library or the device runs on a worker thread
// of the player's own, never on the GUI thread.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sound/click_player.h"

namespace sound {

class AlsaClickPlayer : public ClickPlayer {
 public:
  // The WAV file to play, read on the worker when it starts.
  using ClipSource = std::function<std::vector<unsigned char>()>;

  AlsaClickPlayer(std::string device, ClipSource clip);
  ~AlsaClickPlayer() override;  // lets a click being played finish

  void prepare() override;
  bool play() override;

 private:
  void run(const ClipSource& clip);

  std::string device_;
  ClipSource clip_;
  std::thread worker_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stopping_ = false;
  std::atomic<bool> busy_ = false;
};

}  // namespace sound
