/*
 * Writes a PCM clip as a WAV file with 16-bit samples: a RIFF header, a 16-byte format chunk and
 * one data chunk holding the samples little-endian.
 */
#include "wav.h"

namespace resgen {

Bytes encode_wav(const PcmClip& clip) {
  constexpr std::uint32_t BITS = 16;
  const std::uint32_t block_align = static_cast<std::uint32_t>(clip.channels) * BITS / 8;
  const auto data_size = static_cast<std::uint32_t>(clip.samples.size() * sizeof(std::int16_t));

  ByteSink out;
  out.text("RIFF");
  // Counts every byte after this field: the WAVE tag, 24 bytes of format chunk, the data chunk
  // header and the samples.
  out.u32_le(4 + (8 + 16) + (8 + data_size));
  out.text("WAVE");
  out.text("fmt ");
  out.u32_le(16);
  out.u16_le(1);  // PCM
  out.u16_le(static_cast<std::uint32_t>(clip.channels));
  out.u32_le(static_cast<std::uint32_t>(clip.sample_rate));
  // For two channels at 22050 per second this is 4 × 22050 = 88200.
  out.u32_le(static_cast<std::uint32_t>(clip.sample_rate) * block_align);  // bytes per second
  out.u16_le(block_align);
  out.u16_le(BITS);
  out.text("data");
  out.u32_le(data_size);
  // The cast keeps each sample's two's-complement bit pattern.
  for (std::int16_t s : clip.samples) out.u16_le(static_cast<std::uint16_t>(s));
  return out.bytes();
}

}  // namespace resgen
