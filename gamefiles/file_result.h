#pragma once
// What a game file reader gives back when the bytes do not hold what the file should:
// the reason, in words a sysop can act on.

#include <cstdint>
#include <string>

namespace bingo::gamefiles {

enum class FileProblem : std::uint8_t {
  None,
  EndsEarly,       // fewer values than the layout calls for
  NotANumber,      // text where an integer belongs
  OutOfRange,      // a value beyond its 16 bits, or beyond a table's bounds
  Repeated,        // a called number that stands twice
  BadName,         // a winner's name that cannot be written to Bingo.Win whole
};

struct ReadStatus {
  FileProblem problem = FileProblem::None;
  // What is wrong, e.g. "ends early" or "card count 7 is not 1 to 5"; empty when all is well.
  std::string reason;
  bool ok() const { return problem == FileProblem::None; }
};

inline ReadStatus read_ok() { return {}; }
inline ReadStatus read_failure(FileProblem problem, std::string reason) { return {problem, std::move(reason)}; }

}  // namespace bingo::gamefiles
