#include "gamefiles/text_forms.h"

namespace bingo::gamefiles {

std::string number_text(std::int64_t value) {
  // std::to_string already puts the "-" where the sign goes.
  return value < 0 ? std::to_string(value) : " " + std::to_string(value);
}

std::string printed_integer(std::int64_t value) { return number_text(value) + " "; }

}  // namespace bingo::gamefiles
