#include "calc/image_number.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace calc {
namespace {

// Characters folded besides the contiguous full-width block: the GBK full-width
// row holds the yen sign and the macron where Unicode has "$" and "~", and the
// ideographic space, the wave dash and the stars fold too.
struct Fold {
  char32_t from;
  char to;
};
constexpr Fold EXTRA_FOLDS[] = {
    {U'\uFFE5', '$'}, {U'\uFFE3', '~'}, {U'\u3000', ' '},
    {U'\uFF5E', '~'}, {U'\u2606', '*'}, {U'\u2605', '*'},
};

// Stands for any character that cannot be part of a number.
constexpr int OTHER = 0x100;
constexpr int END = -1;

int fold(char32_t cp) {
  // U+FF04 is not in the GBK full-width row (the yen sign is), so it stays.
  if (cp >= U'\uFF01' && cp <= U'\uFF5D' && cp != U'\uFF04') return static_cast<int>(cp - 0xFEE0);
  for (const Fold& f : EXTRA_FOLDS) {
    if (f.from == cp) return f.to;
  }
  return cp < 0x80 ? static_cast<int>(cp) : OTHER;
}

// Walks UTF-8 text one character at a time, folded to ASCII where it can be.
class FoldedText {
 public:
  explicit FoldedText(std::string_view text) : text_(text) { advance(); }

  int peek() const { return current_; }

  int next() {
    const int c = current_;
    advance();
    return c;
  }

 private:
  // Decodes the next character once, so that peeking costs nothing.
  void advance() {
    current_ = END;
    if (pos_ >= text_.size()) return;
    const auto lead = static_cast<unsigned char>(text_[pos_]);
    const std::size_t length = lead < 0x80    ? 1
                               : lead >= 0xF0 ? 4
                               : lead >= 0xE0 ? 3
                               : lead >= 0xC0 ? 2
                                              : 1;
    if (pos_ + length > text_.size()) {  // incomplete trailing character: dropped
      pos_ = text_.size();
      return;
    }
    char32_t cp = length == 1 ? lead : lead & (0x3F >> (length - 1));
    for (std::size_t i = 1; i < length; ++i) {
      cp = (cp << 6) | (static_cast<unsigned char>(text_[pos_ + i]) & 0x3F);
    }
    pos_ += length;
    // Stray continuation bytes fold to OTHER; an overlong form of an ASCII
    // character must not pass for that character.
    current_ = lead >= 0x80 && cp < 0x80 ? OTHER : fold(cp);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int current_ = END;
};

// The folded ASCII form of the number, for from_chars. Typed numbers are short
// and stay in the inline buffer; only long ones spill to the heap.
class NumberText {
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

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool is_exponent_letter(int c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Clamp for exponents, so counting them cannot overflow. It must stay far above
// any digit count a text can hold: the digits and the exponent together tell
// overflow from underflow.
constexpr std::int64_t EXPONENT_LIMIT = 1'000'000'000'000'000;

}  // namespace

double parse_image_number(std::string_view text) {
  FoldedText in(text);
  while (is_space(in.peek())) in.next();

  bool negative = false;
  if (in.peek() == '+' || in.peek() == '-') negative = in.next() == '-';

  NumberText number;  // unsigned: the sign is applied last
  bool any_digit = false;
  // Decimal position of the first significant digit, to tell overflow from underflow.
  std::int64_t magnitude = 0;
  bool significant = false;
  for (bool seen_point = false;;) {
    const int c = in.peek();
    if (is_digit(c)) {
      any_digit = true;
      if (c != '0') significant = true;
      if (!seen_point && significant) ++magnitude;
      if (seen_point && !significant) --magnitude;
    } else if (c == '.' && !seen_point) {
      seen_point = true;
    } else {
      break;
    }
    number.push_back(static_cast<char>(in.next()));
  }
  if (!any_digit) return 0.0;

  if (is_exponent_letter(in.peek())) {
    // An exponent letter without digits is not part of the number.
    in.next();
    const std::size_t mantissa_size = number.size();
    number.push_back('e');
    const bool negative_exponent = in.peek() == '-';
    if (in.peek() == '+' || in.peek() == '-') number.push_back(static_cast<char>(in.next()));
    std::int64_t value = 0;
    bool exponent_digits = false;
    while (is_digit(in.peek())) {
      const int digit = in.next() - '0';
      value = std::min(value * 10 + digit, EXPONENT_LIMIT);
      number.push_back(static_cast<char>('0' + digit));
      exponent_digits = true;
    }
    if (exponent_digits) {
      magnitude += negative_exponent ? -value : value;
    } else {
      number.truncate(mantissa_size);
    }
  }

  double value = 0.0;
  const auto [end, error] =
      std::from_chars(number.begin(), number.end(), value, std::chars_format::general);
  if (error == std::errc::result_out_of_range) {
    value = significant && magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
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
  // Integer division gives the block that dividing by the real IMAGES_PER_SHAPE and
  // truncating gives, for every 32-bit image: no quotient lies within rounding distance
  // of an integer. It spares a floating-point division.
  const std::int32_t block = image / static_cast<std::int32_t>(IMAGES_PER_SHAPE);
  return block + material_at(kind, position).shape_offset;
}

}  // namespace calc
