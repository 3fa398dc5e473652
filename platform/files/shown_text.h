#pragma once
// Texts from outside the programs as they may be shown: a name a caller typed, a host path,
// a setting's value. A control byte in one would reach a terminal, a printer or the mail
// cron sends as a command (ESC, an OSC title, the 8-bit CSI 9Bh), so each becomes a blank.
// The files keep every byte; only what is shown is cleaned.

#include <string>
#include <string_view>

namespace bingo::platform {

// A code page 437 text (a player's name): each byte below 20h, 7Fh and 9Bh (which some
// terminals take for the start of a command sequence) becomes a blank, byte for byte, so
// that a cut to a field never leaves half a sequence either.
std::string shown_name(std::string_view name);

// A host text, UTF-8 as the host names things: each control character (C0, DEL, and C1,
// 80h to 9Fh, whether a single byte or encoded in UTF-8) and each byte that is not part of
// a UTF-8 character becomes a blank; every other character passes whole.
std::string shown_host_text(std::string_view text);

}  // namespace bingo::platform
