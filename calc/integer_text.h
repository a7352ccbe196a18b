#pragma once
// The text an integer-input box keeps when it loses the focus.

#include <string>
#include <string_view>

namespace calc {

// Reads a leading decimal integer (blanks skipped, optional sign, digits up to
// the first other character; none give 0), clamps it to 32 bits and writes it
// back plainly. Zero becomes the empty text.
std::string normalised_integer_text(std::string_view text);

}  // namespace calc
