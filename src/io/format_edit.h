// Output editing of single values: each routine appends exactly one field
// to `out` (w characters; I0 and A without width take what they need).
// A value that does not fit fills the field with asterisks. Digits come
// from std::to_chars, correctly rounded from the exact binary value, ties
// to even.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pilecap::io {

// Iw.m (m < 0: no minimum digit count; w = 0: as many columns as needed).
void edit_I(std::string& out, int w, int m, std::int32_t v);
// Fw.d with scale factor k (the value is written times 10^k).
void edit_F(std::string& out, int w, int d, int k, double x);
// Ew.d[Ee] with scale factor k (e = 0: two exponent digits, three without
// the letter when needed).
void edit_E(std::string& out, int w, int d, int e, int k, double x);
// Gw.d[Ee]: the F form followed by blanks when 0.1 <= |x| < 10^d after
// rounding to d significant digits, else the E form with scale factor k.
void edit_G(std::string& out, int w, int d, int e, int k, double x);
// Aw (w = 0: the text's own length): a longer text is cut at the right, a
// shorter one is preceded by blanks.
void edit_A(std::string& out, int w, std::string_view text);
// w asterisks.
void edit_stars(std::string& out, int w);

}  // namespace pilecap::io
