#include "sound/click_player.h"

namespace sound {
namespace {

// Platforms without a backend of their own: every click is accepted, and silent.
class SilentClickPlayer : public ClickPlayer {
 public:
  void prepare() override {}
  bool play() override { return true; }
};

}  // namespace

std::unique_ptr<ClickPlayer> make_click_player() { return std::make_unique<SilentClickPlayer>(); }

}  // namespace sound
