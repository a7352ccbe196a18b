// Reading the PCM out of a WAV file: the embedded click, and files the reader
// must refuse rather than play as noise.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sound/wav.h"

namespace sound {
namespace {

// Reads a whole file as bytes, and a file that cannot be opened gives an empty vector.
std::vector<unsigned char> file_bytes(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A minimal WAV: RIFF header, a 16-byte format chunk, then the given chunks.
std::vector<unsigned char> wav(std::uint16_t format, std::uint16_t channels, std::uint16_t bits,
                               const std::string& extra_chunks) {
  // Appends the low `size` bytes of value, least significant first, as WAV stores its fields.
  auto le = [](std::string& out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
  };
  std::string body = "WAVEfmt ";
  le(body, 16, 4);
  le(body, format, 2);
  le(body, channels, 2);
  le(body, 22050, 4);
  // The byte rate and block align are derived from channels and bits, so a 16-bit stereo header
  // holds 88200 and 4.
  le(body, 22050u * channels * bits / 8, 4);
  le(body, static_cast<std::uint32_t>(channels * bits / 8), 2);
  le(body, bits, 2);
  body += extra_chunks;
  std::string file = "RIFF";
  // The RIFF size counts everything after this field, which is the whole body.
  le(file, static_cast<std::uint32_t>(body.size()), 4);
  file += body;
  return {file.begin(), file.end()};
}

TEST(ReadWav, EmbeddedClickIsStereo16BitAt22050) {
  const auto clip = read_wav(file_bytes(CLICK_WAV));
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->sample_rate, 22050);
  EXPECT_EQ(clip->channels, 2);
  EXPECT_EQ(clip->bits_per_sample, 16);
  EXPECT_EQ(clip->frame_count(), 1279);  // 58 ms
}

// The LIST chunk's 3-byte body is followed by a pad byte. A reader that ignored padding would look
// for the next chunk one byte early and miss the data.
TEST(ReadWav, SkipsOtherChunksAndTheirPadding) {
  const std::string list(
      "LIST\x03\x00\x00\x00"
      "abc\x00",
      12);
  const std::string data(
      "data\x08\x00\x00\x00"
      "\x01\x02\x03\x04\x05\x06\x07\x08",
      16);
  const auto clip = read_wav(wav(1, 2, 16, list + data));
  ASSERT_TRUE(clip);
  // Eight bytes of 16-bit stereo make two frames.
  EXPECT_EQ(clip->frames, (std::vector<unsigned char>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(clip->frame_count(), 2);
}

struct Refused {
  const char* name;
  std::vector<unsigned char> file;
};

class ReadWavRefuses : public ::testing::TestWithParam<Refused> {};

TEST_P(ReadWavRefuses, GivesNothing) { EXPECT_FALSE(read_wav(GetParam().file)); }

// A well-formed 4-byte data chunk, so each refused file below fails only for the reason its name
// gives.
const std::string DATA("data\x04\x00\x00\x00\x01\x02\x03\x04", 12);

// Files read_wav must refuse: too short, wrong magic, format 3 instead of PCM, 8-bit samples, no
// data chunk, and a data chunk whose stated 255 bytes run past the 2 present.
INSTANTIATE_TEST_SUITE_P(
    Files, ReadWavRefuses,
    ::testing::Values(Refused{"Empty", {}},
                      Refused{"NotRiff", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}},
                      Refused{"Compressed", wav(3, 2, 16, DATA)},
                      Refused{"EightBit", wav(1, 2, 8, DATA)},
                      Refused{"NoDataChunk", wav(1, 2, 16, "")},
                      Refused{"DataLongerThanFile",
                              wav(1, 2, 16, std::string("data\xFF\x00\x00\x00\x01\x02", 10))}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sound
