#pragma once
// Small text operations on the values of the form: the blanks around them and the width
// they are filled out to (upper case is platform::ascii_upper).

#include <cstddef>
#include <string>
#include <string_view>

namespace bingo::cfgedit {

// The text without the blanks (spaces) before and after it.
std::string trimmed(std::string_view text);
// Fills out with spaces to width; a longer text is left whole.
std::string filled_out(std::string_view text, std::size_t width);

}  // namespace bingo::cfgedit
