#pragma once
// The nine ANSI sequences of the bulletins, built once at start-up.

#include <string>

namespace bingo::numdraw {

struct AnsiSequences {
  std::string prefix;        // ESC [
  std::string clear_screen;  // ESC [ 2J
  std::string blue;          // ESC [ 1;34m
  std::string white;         // ESC [ 1;37m
  std::string green;         // ESC [ 0;32m
  std::string magenta;       // ESC [ 1;35m
  std::string red;           // ESC [ 1;31m
  std::string cyan;          // ESC [ 1;36m
  std::string yellow;        // ESC [ 1;33m

  static AnsiSequences build();
};

}  // namespace bingo::numdraw
