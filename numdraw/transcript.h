#pragma once
// The night told as plain lines, one per step, message, player, winner and printed line:
// what an unattended run (cron) prints instead of drawing the screen. Texts arrive in
// code page 437 and leave as UTF-8 without a control byte or escape sequence.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::numdraw {

class Transcript {
 public:
  // Receives each line as it is added, in UTF-8, without a line end.
  using Sink = std::function<void(std::string_view line)>;

  void set_sink(Sink sink) { sink_ = std::move(sink); }
  // Receives the lines that tell of a problem (standard error, for cron and the logs).
  void set_problem_sink(Sink sink) { problem_sink_ = std::move(sink); }
  // Adds "<label>: <text>"; the text is converted from code page 437.
  void add(std::string_view label, std::string_view cp437_text);
  // The same for a line that tells of a problem: it also goes to the problem sink.
  void add_problem(std::string_view label, std::string_view cp437_text);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  Sink sink_;
  Sink problem_sink_;
};

// A code page 437 text as UTF-8, each byte by its PC glyph; control bytes never pass.
std::string cp437_to_display(std::string_view cp437_text);

}  // namespace bingo::numdraw
