/*
 * Parses a WAV file into a PcmClip by walking its RIFF chunks in order. After the RIFF/WAVE header
 * it reads each chunk's 8-byte header, checks the format chunk, and returns at the first data
 * chunk that follows a valid format. A format other than 16-bit PCM, a chunk that runs past the
 * end, or a file without such a data chunk gives nullopt.
 */
#include "sound/wav.h"

#include <string_view>

namespace sound {
namespace {

constexpr std::uint16_t PCM_FORMAT = 1;

std::uint32_t little_endian(std::span<const unsigned char> bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // Reads from the last byte down, so bytes {0x10, 0x27} give 0x2710.
  for (int i = size - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

bool tag_is(std::span<const unsigned char> bytes, std::size_t at, std::string_view tag) {
  for (std::size_t i = 0; i < tag.size(); ++i) {
    if (bytes[at + i] != static_cast<unsigned char>(tag[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<PcmClip> read_wav(std::span<const unsigned char> file) {
  constexpr std::size_t RIFF_HEADER = 12, CHUNK_HEADER = 8, FORMAT_SIZE = 16;
  if (file.size() < RIFF_HEADER || !tag_is(file, 0, "RIFF") || !tag_is(file, 8, "WAVE")) {
    return std::nullopt;
  }
  std::optional<PcmClip> clip;
  bool have_format = false;
  // Runs only while a whole chunk header fits, which keeps tag_is and little_endian inside the
  // file.
  for (std::size_t at = RIFF_HEADER; at + CHUNK_HEADER <= file.size();) {
    const std::size_t size = little_endian(file, at + 4, 4);
    const std::size_t body = at + CHUNK_HEADER;
    // Compared by subtraction, so a huge size cannot overflow body + size.
    if (size > file.size() - body) return std::nullopt;
    if (tag_is(file, at, "fmt ") && size >= FORMAT_SIZE) {
      if (little_endian(file, body, 2) != PCM_FORMAT) return std::nullopt;
      clip = PcmClip{static_cast<int>(little_endian(file, body + 4, 4)),
                     static_cast<int>(little_endian(file, body + 2, 2)),
                     static_cast<int>(little_endian(file, body + 14, 2)),
                     {}};
      // A later format chunk replaces an earlier one. A data chunk seen before any format chunk is
      // skipped like an unknown chunk.
      have_format = clip->channels > 0 && clip->bits_per_sample == 16 && clip->sample_rate > 0;
      if (!have_format) return std::nullopt;
    } else if (tag_is(file, at, "data") && have_format) {
      // A trailing partial frame is dropped: a 10-byte chunk with 4-byte frames keeps 8 bytes.
      const auto frames_end =
          body + size - size % static_cast<std::size_t>(clip->bytes_per_frame());
      clip->frames.assign(file.begin() + static_cast<std::ptrdiff_t>(body),
                          file.begin() + static_cast<std::ptrdiff_t>(frames_end));
      return clip;
    }
    at = body + size + size % 2;  // chunks are padded to an even size
  }
  return std::nullopt;
}

}  // namespace sound
