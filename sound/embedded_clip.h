#pragma once

#include <vector>

namespace sound {

// The click as the program carries it: a WAV file among its resources.
std::vector<unsigned char> embedded_click_wav();

}  // namespace sound
