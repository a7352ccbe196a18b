#pragma once
// Typed UTF-8 text read one character at a time, with the full-width forms of
// the GBK code page folded to ASCII, as the Chinese system folds them before
// reading a number.

#include <cstddef>
#include <string_view>

namespace calc {

namespace folding {

// Any character that cannot be part of a number.
inline constexpr int FOLDED_OTHER = 0x100;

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

inline int fold(char32_t cp) {
  // U+FF04 is not in the GBK full-width row (the yen sign is), so it stays.
  if (cp >= U'\uFF01' && cp <= U'\uFF5D' && cp != U'\uFF04') return static_cast<int>(cp - 0xFEE0);
  for (const Fold& f : EXTRA_FOLDS) {
    if (f.from == cp) return f.to;
  }
  return cp < 0x80 ? static_cast<int>(cp) : FOLDED_OTHER;
}

inline std::size_t sequence_length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;  // a stray continuation byte
}

}  // namespace folding

// Inline: the reader calls it once per character, and it must stay cheap.
class FoldedText {
 public:
  static constexpr int OTHER = folding::FOLDED_OTHER;
  static constexpr int END = -1;

  explicit FoldedText(std::string_view text) : text_(text) { advance(); }

  // The current character: ASCII, OTHER or END.
  int peek() const { return current_; }

  int next() {
    const int c = current_;
    advance();
    return c;
  }

 private:
  // Decodes the next character once, so that peeking costs nothing.
  void advance();

  std::string_view text_;
  std::size_t pos_ = 0;
  int current_ = END;
};

inline void FoldedText::advance() {
  current_ = END;
  if (pos_ >= text_.size()) return;
  const auto lead = static_cast<unsigned char>(text_[pos_]);
  const std::size_t length = folding::sequence_length(lead);
  if (pos_ + length > text_.size()) {  // incomplete trailing character: dropped
    pos_ = text_.size();
    return;
  }
  char32_t cp = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
  for (std::size_t i = 1; i < length; ++i) {
    cp = (cp << 6) | (static_cast<unsigned char>(text_[pos_ + i]) & 0x3Fu);
  }
  pos_ += length;
  // Stray continuation bytes fold to OTHER; an overlong form of an ASCII
  // character must not pass for that character.
  current_ = lead >= 0x80 && cp < 0x80 ? OTHER : folding::fold(cp);
}

}  // namespace calc
