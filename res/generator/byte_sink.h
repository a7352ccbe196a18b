#pragma once
// Appends integers to a byte buffer in the byte order a file format asks for.

#include <cstdint>
#include <string_view>
#include <vector>

namespace resgen {

using Bytes = std::vector<std::uint8_t>;

class ByteSink {
 public:
  void u8(std::uint32_t v) { bytes_.push_back(static_cast<std::uint8_t>(v)); }
  void u16_le(std::uint32_t v) {
    u8(v);
    u8(v >> 8);
  }
  void u32_le(std::uint32_t v) {
    u16_le(v);
    u16_le(v >> 16);
  }
  void u32_be(std::uint32_t v) {
    u8(v >> 24);
    u8(v >> 16);
    u8(v >> 8);
    u8(v);
  }
  void text(std::string_view s) {
    for (char c : s) u8(static_cast<unsigned char>(c));
  }
  void append(const Bytes& more) { bytes_.insert(bytes_.end(), more.begin(), more.end()); }

  std::size_t size() const { return bytes_.size(); }
  const Bytes& bytes() const { return bytes_; }

 private:
  Bytes bytes_;
};

}  // namespace resgen
