#pragma once
// The words a DOS error code is shown with in a message window.

#include <cstdint>
#include <string>

namespace bingo::cfgedit {

// code: a DOS error code, negated or not.
std::string dos_error_text(std::int16_t code);

}  // namespace bingo::cfgedit
