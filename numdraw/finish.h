#pragma once
// How every run of numdraw ends, whatever its mode: the end screen where the run drew one,
// the lines that close its transcript, then the journal of what it wrote removed. Its exit
// status is decided here and nowhere else: what the run's steps recorded (the command
// line, the lock, a damaged file or a failed write; a journal that cannot be removed is a
// failed write too, told after the closing lines), then whether its answer reached
// standard output.

#include <functional>
#include <optional>
#include <string_view>

#include "numdraw/night/night.h"
#include "platform/files/file_transaction.h"

namespace bingo::numdraw {

struct RunEnd {
  // The closing window: a night, a check, a discard and a recovery show it; a
  // command-line error leaves its own window, an undo draws none.
  bool end_screen = false;
  // Tells the lines that close the transcript. Called before the journal goes: a kill
  // while the end is told still leaves tonight marked as played, so that a run started
  // again plays no second night.
  std::function<void(const Night&)> tell_end;
  // The transaction that wrote the run's files, when there was one, and its journal's name.
  std::optional<platform::FileTransaction>* transaction = nullptr;
  std::string_view journal_name;
};

// Ends the run and gives its exit status.
int finish_run(Night& night, const RunEnd& end);

// The status a run ends with once its answer went out: what was printed on standard output
// is the program's answer, so one that could not be written (a full disk, a reader gone
// from the pipe) ends a good run with its own status; a worse status stands.
int answered_status(int status, bool answer_written);

}  // namespace bingo::numdraw
