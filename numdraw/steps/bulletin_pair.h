#pragma once
// A bulletin in its two forms: plain text and with ANSI colour sequences.

#include <string>

namespace bingo::numdraw {

struct BulletinPair {
  std::string plain;
  std::string ansi;
};

}  // namespace bingo::numdraw
