#pragma once
// Character classes of the C library in the "C" locale, whatever the
// process's locale: the typed-number rules are defined by them.

namespace calc {

// Tab, line feed, vertical tab, form feed, carriage return and space.
constexpr bool is_c_space(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

constexpr bool is_c_digit(int c) { return c >= '0' && c <= '9'; }

}  // namespace calc
