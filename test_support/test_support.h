#pragma once
// Small helpers the GoogleTest tables share: the core's and zek-shape's.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace test_support {

// Expected texts are written as u8 literals so that their bytes are UTF-8 whatever
// the compiler's execution character set; this hands them over as plain bytes.
inline std::string utf8(std::u8string_view text) { return {text.begin(), text.end()}; }

// Names parameterised cases after the `name` field of their table row.
struct RowName {
  template <class Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& info) const {
    return std::string(info.param.name);
  }
};

inline std::string hex_float(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%a", value);
  return buffer;
}

// Bit-for-bit equality: tells -0 from +0 and needs no tolerance.
inline ::testing::AssertionResult same_bits(const char* actual_expr, const char* expected_expr,
                                            double actual, double expected) {
  if (std::bit_cast<std::uint64_t>(actual) == std::bit_cast<std::uint64_t>(expected)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << actual_expr << " is " << hex_float(actual) << ", expected " << expected_expr << " = "
         << hex_float(expected);
}

}  // namespace test_support
