#pragma once
// The PCM inside a RIFF WAVE file, as a sound device is given it.

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace sound {

struct PcmClip {
  int sample_rate;
  int channels;
  int bits_per_sample;
  std::vector<unsigned char> frames;  // interleaved, little-endian

  int bytes_per_frame() const { return channels * bits_per_sample / 8; }
  long frame_count() const { return static_cast<long>(frames.size()) / bytes_per_frame(); }
};

// The first format and data chunks of an uncompressed PCM file; nothing for
// anything else.
std::optional<PcmClip> read_wav(std::span<const unsigned char> file);

}  // namespace sound
