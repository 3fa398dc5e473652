/*
 * Reads and extends the winner list in memory; the caller gets the new bytes back. The name check
 * sends winner_line's output through read_winner_list itself, so writer and reader cannot disagree
 * on what a name is.
 */
#include "gamefiles/winner_list_file.h"

#include "gamefiles/item_reader.h"

namespace bingo::gamefiles {

std::string winner_line(std::string_view name) { return std::string(name) + "\r\n"; }

std::string winner_list_with(std::string_view bytes, std::string_view name) {
  std::string out(bytes.substr(0, bytes.find('\x1A')));
  // A last line cut off after its CR gets only the LF; the next test then adds nothing.
  if (!out.empty() && out.back() == '\r') out += '\n';
  if (!out.empty() && out.back() != '\n') out += "\r\n";
  return out + winner_line(name);
}

bool winner_name_fits(std::string_view name) {
  // " ANN" reads back as "ANN", so it does not fit.
  const WinnerListRead read = read_winner_list(winner_line(name));
  return read.status.ok() && read.winners.count == 1 && read.winners.names[1] == name;
}

WinnerListRead read_winner_list(std::string_view bytes) {
  WinnerListRead out;
  ItemReader reader(bytes);
  // An empty line left by an editor is no winner.
  while (!reader.at_end()) {
    reader.skip_empty_lines();
    std::string name;
    out.status = reader.line_item(name, "a winner's name");
    if (!out.status.ok()) return out;
    if (name.empty()) continue;
    if (out.winners.count == kMaxWinners) {
      out.status = read_failure(FileProblem::OutOfRange, "holds more than 99 winners");
      return out;
    }
    // Incremented first, so that the first winner takes entry 1.
    out.winners.names[++out.winners.count] = std::move(name);
  }
  return out;
}

}  // namespace bingo::gamefiles
