#pragma once
// The yardstick of the screen writer's benchmark: the bytes ncurses sends to paint the
// same frames through a terminfo entry, each cell in its own colour pair (16 x 8
// colours, blink as A_BLINK) and its glyph in UTF-8, into a file instead of a terminal.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/terminal/video_memory.h"

namespace bingo::bench {

class CursesYardstick {
 public:
  // The first of the entries ncurses can start on (e.g. "xterm-16color"); nullptr and
  // the reason when none.
  static std::unique_ptr<CursesYardstick> open(const std::vector<std::string>& entries, std::string& why_not);
  ~CursesYardstick();
  CursesYardstick(const CursesYardstick&) = delete;
  CursesYardstick& operator=(const CursesYardstick&) = delete;

  const std::string& entry() const { return entry_; }
  // The bytes that bring a terminal showing `from` to `to`. Without `from`, from a blank
  // terminal that ncurses has cleared (its clear is not counted).
  std::size_t bytes(const std::optional<platform::VideoMemory>& from, const platform::VideoMemory& to);
  // The bytes of every change from one frame to the next, after the first frame.
  std::size_t sequence_bytes(const std::vector<platform::VideoMemory>& frames);

 private:
  explicit CursesYardstick(std::string entry) : entry_(std::move(entry)) {}
  std::string entry_;
};

}  // namespace bingo::bench
