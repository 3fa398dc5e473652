#include "numdraw/night/transcript.h"

#include "platform/terminal/cp437.h"

namespace bingo::numdraw {

std::string cp437_to_display(std::string_view cp437_text) {
  std::string out;
  out.reserve(cp437_text.size());
  for (char c : cp437_text) {
    // A name may hold any byte; the PC glyph stands in for control bytes, so an ESC in
    // a player's name never reaches the mail or terminal that shows the transcript.
    out += platform::cp437_glyph(static_cast<std::uint8_t>(c), platform::Charset::Utf8);
  }
  return out;
}

void Transcript::add(std::string_view label, std::string_view cp437_text) {
  lines_.push_back(std::string(label) + ": " + cp437_to_display(cp437_text));
  if (sink_) sink_(lines_.back());
}

void Transcript::add_problem(std::string_view label, std::string_view cp437_text) {
  problems_.push_back(cp437_to_display(cp437_text));
  lines_.push_back(std::string(label) + ": " + problems_.back());
  if (problem_sink_) problem_sink_(lines_.back(), problems_.back());
  else if (sink_) sink_(lines_.back());
}

}  // namespace bingo::numdraw
