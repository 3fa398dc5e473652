#pragma once
// A player's name as the bulletins and the printer show it. Names are what callers typed
// at the door: a byte below 20h, 7Fh or 9Bh (which some terminals take for the start of
// a command sequence) would reach every caller's terminal, or the printer, as a command.
// Each such byte becomes a blank, before the name is cut to its field, so that no cut
// leaves half a sequence either. The game files keep every name byte for byte.

#include <string>
#include <string_view>

namespace bingo::numdraw {

std::string shown_name(std::string_view name);

}  // namespace bingo::numdraw
