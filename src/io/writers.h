// Number and text writers of the reports. Each appends a fixed number of
// characters to the open record of a text unit without ending it;
// LINEENDWR writes one blank and ends the record. REALPUT and BLANKPUT place
// the same kind of text into a line held in memory.
//
// Arguments: unit is the unit number of an open text file (a write on a unit
// that is not open does nothing); w is a field width in columns (0..99),
// ndig a number of significant digits (0..97), n a count of characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pilecap::io {

// x in w columns, fixed or scientific notation chosen by its magnitude so
// that about ndig significant digits show.
void REALWR(int unit, int w, int ndig, double x);
// i right-justified in w columns.
void INTWR(int unit, int w, std::int32_t i);
// n blanks; nothing when n <= 0.
void BLANKWR(int unit, int n);
// One blank, the text as a 10-character text (cut or blank-padded on the
// right), one blank: 12 columns.
void TEXT10WR(int unit, std::string_view text);
// One blank, the text as a 6-character text, one blank: 8 columns.
void TEXT6WR(int unit, std::string_view text);
// The text as a 1-, 2- or 3-character text.
void CHAR1WR(int unit, std::string_view text);
void CHAR2WR(int unit, std::string_view text);
void CHAR3WR(int unit, std::string_view text);
// The text up to its last non-blank character (a 256-character text: longer
// texts are cut there); nothing for an all-blank text.
void TEXTTRIMWR(int unit, std::string_view text);
// One blank, then the end of the record.
void LINEENDWR(int unit);

// x formatted as by REALWR (with the lower bound of scientific notation at
// 10^(3 - ndig)) into characters p+1 .. p+w of line (1-based); p := p + w.
// The line grows with blanks when it is shorter than p + w.
void REALPUT(std::string& line, int w, int ndig, double x, std::int32_t& p);
// Blanks into characters p+1 .. p+n of line; p := p + n (for n <= 0 nothing
// is placed and p still moves by n).
void BLANKPUT(std::string& line, int n, std::int32_t& p);

// The field that REALWR (lower_shift = 1) or REALPUT (lower_shift = 3)
// writes for x, appended to out.
void real_field(std::string& out, int w, int ndig, double x, int lower_shift);

}  // namespace pilecap::io
