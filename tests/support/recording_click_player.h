#pragma once
// A click player that plays nothing and records what it was asked.

#include "sound/click_player.h"

namespace test {

class RecordingClickPlayer : public sound::ClickPlayer {
 public:
  void prepare() override { ++prepared; }
  bool play() override {
    ++plays;
    return true;
  }

  int prepared = 0;
  int plays = 0;
};

}  // namespace test
