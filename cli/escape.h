#pragma once
// Text the user gave, made safe to echo in a message: nothing in it can split
// the message's line or reach the terminal as a control sequence.

#include <string>
#include <string_view>

namespace cli {

// `text` with each control character (C0, DEL, C1), each byte that is not
// part of well-formed UTF-8, and the backslash written as an escape: \n, \r,
// \t, \\, else \xNN for each byte (\x1b for ESC). Printable text in any
// script stays as it is.
std::string escaped_for_display(std::string_view text);

}  // namespace cli
