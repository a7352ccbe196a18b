/*
 * Builds a PNG file in memory from an Image. encode_png writes the signature and then three
 * chunks, and put_chunk frames each one with its length, its type and a CRC over the type and
 * payload. The pixel data passes from scanlines, which puts a filter byte in front of every row,
 * through zlib_stored, which wraps it in uncompressed deflate blocks with an Adler-32 trailer,
 * into the IDAT chunk. The CRC table is built at compile time, and nothing here keeps state
 * between calls.
 */
#include "png.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace resgen {
namespace {

constexpr std::array<std::uint8_t, 8> PNG_SIGNATURE{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t MAX_STORED_BLOCK = 65535;

constexpr std::array<std::uint32_t, 256> make_crc_table() {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xedb88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

// CRC-32 as PNG chunks use it (ISO 3309 polynomial, reflected).
constexpr auto CRC_TABLE = make_crc_table();

std::uint32_t crc32(const Bytes& data, std::size_t from) {
  std::uint32_t c = 0xffffffffu;
  // The usual table-driven CRC: the register starts with all bits set and is inverted at the end,
  // and `from` lets a caller skip leading bytes.
  for (std::size_t i = from; i < data.size(); ++i) c = CRC_TABLE[(c ^ data[i]) & 0xffu] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

std::uint32_t adler32(const Bytes& data) {
  std::uint32_t a = 1, b = 0;
  for (std::uint8_t byte : data) {
    // 65521 is the largest prime below 65536. Reducing on every byte keeps a and b below it, so
    // neither can overflow 32 bits.
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

void put_chunk(ByteSink& out, std::string_view type, const Bytes& payload) {
  out.u32_be(static_cast<std::uint32_t>(payload.size()));
  Bytes typed(type.begin(), type.end());
  typed.insert(typed.end(), payload.begin(), payload.end());
  out.append(typed);
  // The CRC covers the type and the payload but not the length, so both are copied into one buffer
  // before it is computed.
  out.u32_be(crc32(typed, 0));
}

// Each row starts with filter type 0 (none).
Bytes scanlines(const Image& image) {
  Bytes raw;
  for (int y = 0; y < image.height(); ++y) {
    // Each row takes 1 + 3 × width bytes, for example 97 for a 32-pixel row.
    raw.push_back(0);
    for (int x = 0; x < image.width(); ++x) {
      const Rgb c = image.at(x, y);
      raw.insert(raw.end(), {c.r, c.g, c.b});
    }
  }
  return raw;
}

Bytes zlib_stored(const Bytes& raw) {
  ByteSink out;
  out.u8(0x78);  // deflate, 32 KiB window
  out.u8(0x01);  // check bits: 0x7801 is a multiple of 31
  std::size_t pos = 0;
  // A do-while, so that empty input still yields one final block of length 0.
  do {
    // Stored blocks hold at most 65535 bytes, so 196864 bytes of data become three full blocks and
    // a last block of 259.
    const std::size_t len = std::min(MAX_STORED_BLOCK, raw.size() - pos);
    const bool last = pos + len == raw.size();
    out.u8(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
    out.u16_le(static_cast<std::uint32_t>(len));
    // NLEN, the ones' complement of LEN, which a decoder checks against it.
    out.u16_le(static_cast<std::uint32_t>(~len & 0xffffu));
    const auto chunk = raw.begin() + static_cast<std::ptrdiff_t>(pos);
    out.append(Bytes(chunk, chunk + static_cast<std::ptrdiff_t>(len)));
    pos += len;
  } while (pos < raw.size());
  out.u32_be(adler32(raw));
  return out.bytes();
}

}  // namespace

Bytes encode_png(const Image& image) {
  ByteSink header;
  header.u32_be(static_cast<std::uint32_t>(image.width()));
  header.u32_be(static_cast<std::uint32_t>(image.height()));
  header.u8(8);  // bits per channel
  header.u8(2);  // colour type: RGB
  header.u8(0);  // deflate
  header.u8(0);  // adaptive filtering
  header.u8(0);  // no interlace

  ByteSink out;
  out.append(Bytes(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end()));
  put_chunk(out, "IHDR", header.bytes());
  put_chunk(out, "IDAT", zlib_stored(scanlines(image)));
  put_chunk(out, "IEND", {});
  return out.bytes();
}

}  // namespace resgen
