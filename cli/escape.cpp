#include "cli/escape.h"

#include <algorithm>
#include <cstddef>

namespace cli {
namespace {

// The well-formed UTF-8 sequences longer than one byte, by lead byte, as
// Unicode's table 3-7 lists them: the second byte's range excludes overlong
// forms, surrogates and code points past U+10FFFF; later bytes are 80-BF.
struct Utf8Lead {
  unsigned char first_lead;
  unsigned char last_lead;
  std::size_t length;
  unsigned char second_low;
  unsigned char second_high;
};

constexpr Utf8Lead UTF8_LEADS[] = {
    {0xC2, 0xDF, 2, 0x80, 0xBF}, {0xE0, 0xE0, 3, 0xA0, 0xBF}, {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F}, {0xEE, 0xEF, 3, 0x80, 0xBF}, {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF}, {0xF4, 0xF4, 4, 0x80, 0x8F},
};

struct NamedEscape {
  char byte;
  std::string_view text;
};

// The backslash too, so that an escape in the message always stands for one byte.
constexpr NamedEscape NAMED_ESCAPES[] = {
    {'\\', "\\\\"},
    {'\n', "\\n"},
    {'\r', "\\r"},
    {'\t', "\\t"},
};

// C1 controls are two bytes in UTF-8, C2 80 to C2 9F; some terminals act on them.
constexpr unsigned char C1_LEAD = 0xC2;
constexpr unsigned char C1_LAST_SECOND = 0x9F;

bool is_continuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// The length of the printable UTF-8 character `text` starts with, or 0 when
// its first byte must be escaped.
std::size_t printable_length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text.front());
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F && lead != '\\' ? 1 : 0;

  const auto* form =
      std::find_if(std::begin(UTF8_LEADS), std::end(UTF8_LEADS), [lead](const Utf8Lead& candidate) {
        return lead >= candidate.first_lead && lead <= candidate.last_lead;
      });
  if (form == std::end(UTF8_LEADS) || text.size() < form->length) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < form->second_low || second > form->second_high) return 0;
  for (std::size_t i = 2; i < form->length; ++i) {
    if (!is_continuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  if (lead == C1_LEAD && second <= C1_LAST_SECOND) return 0;
  return form->length;
}

void append_escape(std::string& shown, char byte) {
  for (const NamedEscape& named : NAMED_ESCAPES) {
    if (named.byte == byte) {
      shown.append(named.text);
      return;
    }
  }
  constexpr std::string_view HEX_DIGITS = "0123456789abcdef";
  const auto value = static_cast<unsigned char>(byte);
  shown.append("\\x");
  shown.push_back(HEX_DIGITS[value >> 4]);
  shown.push_back(HEX_DIGITS[value & 0xFu]);
}

}  // namespace

std::string escaped_for_display(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  while (!text.empty()) {
    const std::size_t length = printable_length(text);
    if (length == 0) {
      append_escape(shown, text.front());
      text.remove_prefix(1);
    } else {
      shown.append(text.substr(0, length));
      text.remove_prefix(length);
    }
  }
  return shown;
}

}  // namespace cli
