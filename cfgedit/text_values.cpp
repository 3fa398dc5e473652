/*
 * Only the space character counts as blank, so tabs stay part of the text; a value of nothing but
 * spaces trims to empty.
 */
#include "cfgedit/text_values.h"

namespace bingo::cfgedit {

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string filled_out(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace bingo::cfgedit
