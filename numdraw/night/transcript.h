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

  // Receives each problem instead of the sink, as its whole line and as its text alone
  // (for standard error, where the program's name stands in front instead of the label).
  using ProblemSink = std::function<void(std::string_view line, std::string_view text)>;

  void set_sink(Sink sink) { sink_ = std::move(sink); }
  void set_problem_sink(ProblemSink sink) { problem_sink_ = std::move(sink); }
  // Adds "<label>: <text>"; the text is converted from code page 437.
  void add(std::string_view label, std::string_view cp437_text);
  // The same for a line that tells of a problem: it goes to the problem sink when one is
  // set, else to the sink.
  void add_problem(std::string_view label, std::string_view cp437_text);
  const std::vector<std::string>& lines() const { return lines_; }
  // The problems' texts without their labels, in UTF-8, in the order they came.
  const std::vector<std::string>& problems() const { return problems_; }

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> problems_;
  Sink sink_;
  ProblemSink problem_sink_;
};

// A code page 437 text as UTF-8, each byte by its PC glyph; control bytes never pass.
std::string cp437_to_display(std::string_view cp437_text);

}  // namespace bingo::numdraw
