#pragma once
// The click through PlaySoundW, from the clip in memory: asynchronous, and
// with SND_NOSTOP a request while the clip still plays is refused rather than
// cutting it short, which is exactly the player's drop rule.

#include <memory>
#include <vector>

#include "sound/click_player.h"

namespace sound {

// PlaySoundW's shape, so tests can stand in for the system call.
using PlaySoundFunction = int (*)(const wchar_t* sound, void* module, unsigned long flags);

// The WAV file to play is taken on prepare().
std::unique_ptr<ClickPlayer> make_windows_click_player(std::vector<unsigned char> (*clip)(),
                                                       PlaySoundFunction play_sound);

}  // namespace sound
