#pragma once
// RIFF WAVE files with 16-bit PCM samples.

#include <cstdint>
#include <vector>

#include "byte_sink.h"

namespace resgen {

struct PcmClip {
  int sample_rate;
  int channels;
  std::vector<std::int16_t> samples;  // interleaved by channel
};

Bytes encode_wav(const PcmClip& clip);

}  // namespace resgen
