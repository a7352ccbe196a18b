#pragma once
// The click through Qt Multimedia's QSoundEffect, loaded with the embedded clip.

#include <QElapsedTimer>
#include <memory>

#include "sound/click_player.h"

class QSoundEffect;

namespace sound {

class QtClickPlayer : public ClickPlayer {
 public:
  QtClickPlayer();
  ~QtClickPlayer() override;

  void prepare() override;
  bool play() override;

 private:
  bool still_playing() const;

  std::unique_ptr<QSoundEffect> effect_;
  bool has_audio_output_ = false;
  QElapsedTimer since_start_;
};

}  // namespace sound
