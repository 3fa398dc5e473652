/*
 * Joins one ESC [ prefix to each code, so the prefix must be set first.
 */
#include "numdraw/night/ansi.h"

namespace bingo::numdraw {

AnsiSequences AnsiSequences::build() {
  AnsiSequences ansi;
  ansi.prefix = std::string(1, '\x1B') + "[";
  ansi.clear_screen = ansi.prefix + "2J";
  ansi.blue = ansi.prefix + "1;34m";
  ansi.white = ansi.prefix + "1;37m";
  // The leading 0 clears the bold that the other colours set with 1.
  ansi.green = ansi.prefix + "0;32m";
  ansi.magenta = ansi.prefix + "1;35m";
  ansi.red = ansi.prefix + "1;31m";
  ansi.cyan = ansi.prefix + "1;36m";
  ansi.yellow = ansi.prefix + "1;33m";
  return ansi;
}

}  // namespace bingo::numdraw
