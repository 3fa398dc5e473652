/*
 * Blanks are written one for one into a copy, so the name keeps its length.
 */
#include "numdraw/shown_name.h"

namespace bingo::numdraw {

std::string shown_name(std::string_view name) {
  std::string shown(name);
  for (char& c : shown) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || byte == 0x9B) c = ' ';
  }
  return shown;
}

}  // namespace bingo::numdraw
