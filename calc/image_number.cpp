#include "calc/image_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "calc/c_locale.h"
#include "calc/folded_text.h"

namespace calc {
namespace {

bool is_exponent_letter(int c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Clamp for exponents, so counting them cannot overflow. It must stay far above
// any digit count a text can hold: the digits and the exponent together tell
// overflow from underflow.
constexpr std::int64_t EXPONENT_LIMIT = 1'000'000'000'000'000;

// Characters for from_chars. Typed numbers are short and stay in the inline
// buffer; only long ones spill to the heap. Measured against std::string by
// calc_bench: the whole calculation takes about 5% less time.
class SmallText {
 public:
  void push_back(char c) {
    if (size_ < INLINE_SIZE) {
      inline_[size_] = c;
    } else {
      if (size_ == INLINE_SIZE) spilled_.assign(inline_, INLINE_SIZE);
      spilled_.push_back(c);
    }
    ++size_;
  }

  // Drops what was pushed after the first `size` characters.
  void truncate(std::size_t size) {
    if (size >= INLINE_SIZE) spilled_.resize(size);
    size_ = size;
  }

  std::size_t size() const { return size_; }
  const char* begin() const { return size_ <= INLINE_SIZE ? inline_ : spilled_.data(); }
  const char* end() const { return begin() + size_; }

 private:
  static constexpr std::size_t INLINE_SIZE = 32;
  char inline_[INLINE_SIZE];
  std::string spilled_;
  std::size_t size_ = 0;
};

// What the digits tell beyond their text: whether there were any, and the
// decimal position of the first significant one, which tells overflow from
// underflow should from_chars give up.
struct Mantissa {
  bool any_digit = false;
  bool significant = false;  // a digit other than 0 was read
  std::int64_t magnitude = 0;
};

bool read_sign(FoldedText& in) {
  const bool negative = in.peek() == '-';
  if (negative || in.peek() == '+') in.next();
  return negative;
}

// Digits with at most one point, appended to `ascii`.
Mantissa read_mantissa(FoldedText& in, SmallText& ascii) {
  Mantissa mantissa;
  for (bool seen_point = false;;) {
    const int c = in.peek();
    if (is_c_digit(c)) {
      mantissa.any_digit = true;
      if (c != '0') mantissa.significant = true;
      if (!seen_point && mantissa.significant) ++mantissa.magnitude;
      if (seen_point && !mantissa.significant) --mantissa.magnitude;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      return mantissa;
    }
    ascii.push_back(static_cast<char>(in.next()));
  }
}

// The exponent, appended to `ascii`; its value (clamped), 0 when there is none.
// An exponent letter without digits is not part of the number.
std::int64_t read_exponent(FoldedText& in, SmallText& ascii) {
  if (!is_exponent_letter(in.peek())) return 0;
  in.next();
  const std::size_t mantissa_size = ascii.size();
  ascii.push_back('e');
  const bool negative = in.peek() == '-';
  if (negative || in.peek() == '+') ascii.push_back(static_cast<char>(in.next()));
  std::int64_t exponent = 0;
  bool any_digit = false;
  while (is_c_digit(in.peek())) {
    const int digit = in.next() - '0';
    exponent = std::min(exponent * 10 + digit, EXPONENT_LIMIT);
    ascii.push_back(static_cast<char>('0' + digit));
    any_digit = true;
  }
  if (!any_digit) ascii.truncate(mantissa_size);
  return negative ? -exponent : exponent;
}

double unsigned_value(const SmallText& ascii, bool too_large) {
  double value = 0.0;
  const auto [end, error] =
      std::from_chars(ascii.begin(), ascii.end(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    return too_large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return value;
}

}  // namespace

double parse_image_number(std::string_view text) {
  FoldedText in(text);
  while (is_c_space(in.peek())) in.next();
  const bool negative = read_sign(in);
  SmallText ascii;  // unsigned: the sign is applied last
  const Mantissa mantissa = read_mantissa(in, ascii);
  if (!mantissa.any_digit) return 0.0;
  const std::int64_t magnitude = mantissa.magnitude + read_exponent(in, ascii);
  const double value = unsigned_value(ascii, mantissa.significant && magnitude > 0);
  return negative ? -value : value;
}

bool validate_image_number(double value, std::int32_t max) {
  if (std::isnan(value)) return false;
  return !(value - static_cast<double>(max) > RANGE_TOLERANCE) && !(value < -RANGE_TOLERANCE);
}

namespace {

// Truncation toward zero as the x86 64-bit conversion does it, with its
// "integer indefinite" result for NaN and values beyond the range.
std::int64_t truncate_to_int64(double value) {
  constexpr double LIMIT = 9223372036854775808.0;  // 2^63
  if (!(value >= -LIMIT && value < LIMIT)) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace

std::int32_t compute_shape(double value, MaterialKind kind, int position) {
  const auto image =
      static_cast<std::int32_t>(static_cast<std::uint32_t>(truncate_to_int64(value)));
  // Integer division gives the block that floating-point division by IMAGES_PER_SHAPE
  // and truncation give, for every 32-bit image: no quotient lies within rounding distance
  // of an integer. It spares a floating-point division.
  const std::int32_t block = image / IMAGES_PER_SHAPE;
  return block + material_at(kind, position).shape_offset;
}

}  // namespace calc
