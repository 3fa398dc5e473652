#pragma once
// A program started as a background job of an interactive shell (`numdraw Bingo.CFG EVENT &`):
// the terminal belongs to the job in the foreground. The terminal driver stops a background
// process that changes the terminal's modes (SIGTTOU, with or without `stty tostop`), and
// under tostop one that writes to it, so such a run must leave the modes alone.

#include <memory>

namespace bingo::platform {

// Whether this process has a controlling terminal whose foreground process group is not
// its own. (Opening /dev/tty and tcgetpgrp never stop a background process.)
bool in_background_of_terminal();

// While it lives SIGTTOU is ignored. POSIX lets a background process that ignores SIGTTOU
// write to its terminal even under tostop, so the lines of a run in the background reach
// the terminal instead of stopping the run until someone types fg. The disposition in place
// before is put back at the end. Windows has no job control: there it does nothing.
class TerminalOutputStopsIgnored {
 public:
  TerminalOutputStopsIgnored();
  ~TerminalOutputStopsIgnored();
  TerminalOutputStopsIgnored(const TerminalOutputStopsIgnored&) = delete;
  TerminalOutputStopsIgnored& operator=(const TerminalOutputStopsIgnored&) = delete;

 private:
  struct Previous;  // the host's disposition in place before
  std::unique_ptr<Previous> previous_;
};

}  // namespace bingo::platform
