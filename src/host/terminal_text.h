// Text that the host prints from files it did not write itself (the
// engine's messages, which quote deck content and paths).
#pragma once

#include <string>
#include <string_view>

namespace pilecap::host {

// `text` made safe for a terminal: printable ASCII and well-formed UTF-8
// stand as they are; control characters (C0, DEL, C1), bytes of broken
// UTF-8 sequences and backslashes are written as \xNN, so a raw byte of a
// deck never reaches the terminal as a control sequence.
std::string escaped(std::string_view text);

// True when `text` holds a C0 control byte (line ends among them) or DEL.
bool holds_control_byte(std::string_view text);

}  // namespace pilecap::host
