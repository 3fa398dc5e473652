/*
 * Measures how many bytes ncurses writes to turn one text screen into another. Each measurement
 * starts its own ncurses screen on a temporary file, paints the starting frame, notes the file's
 * size, paints the rest and returns the growth. open() comes first: it sets the screen size and
 * locale for the whole process and picks the entry the measurements use.
 */
#include "frames/curses_yardstick.h"

#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include "platform/terminal/cp437.h"

namespace bingo::bench {

namespace {

using platform::VideoMemory;

// Swaps bits 0 and 2, because PC colours keep blue in the low bit and ANSI colours keep red there:
// PC 6 (binary 110) becomes 3 (binary 011).
int ansi_of(int pc_colour) { return ((pc_colour & 1) << 2) | (pc_colour & 2) | ((pc_colour & 4) >> 2); }

// Pair 0 is ncurses's own default, so these run from 1 to 128. Attribute 0x1E has foreground 3 + 8
// = 11 and background 4, giving 1 + 11 + 64 = 76.
short pair_of(std::uint8_t attr) {
  const int fg = ansi_of(attr & 7) + (attr & 8);
  const int bg = ansi_of((attr >> 4) & 7);
  return static_cast<short>(1 + fg + 16 * bg);
}

// One ncurses screen writing into a scratch file; the file's size is what was sent.
class Session {
 public:
  explicit Session(const std::string& entry) {
    out_ = std::tmpfile();
    in_ = std::fopen("/dev/null", "r");
    if (out_ == nullptr || in_ == nullptr) return;
    screen_ = newterm(entry.c_str(), out_, in_);
    if (screen_ == nullptr) return;
    set_term(screen_);
    start_color();
    if (COLORS < 16 || COLOR_PAIRS < 129) return;
    for (int bg = 0; bg < 8; ++bg) {
      for (int fg = 0; fg < 16; ++fg) init_pair(static_cast<short>(1 + fg + 16 * bg), static_cast<short>(fg), static_cast<short>(bg));
    }
    // The first update clears the terminal; from here on ncurses knows it blank.
    refresh();
    ok_ = true;
  }
  // endwin() still writes to out_, so the screen is closed before the files; those bytes come
  // after the last count.
  ~Session() {
    if (screen_ != nullptr) {
      endwin();
      delscreen(screen_);
    }
    if (out_ != nullptr) std::fclose(out_);
    if (in_ != nullptr) std::fclose(in_);
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const { return ok_; }
  std::size_t sent() const {
    // Bytes still in the stdio buffer would be missing from the size fstat() reports.
    std::fflush(out_);
    struct stat st {};
    return fstat(fileno(out_), &st) == 0 ? static_cast<std::size_t>(st.st_size) : 0;
  }
  void paint(const VideoMemory& video) {
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      cchar_t cells[platform::kScreenColumns];
      for (int column = 1; column <= platform::kScreenColumns; ++column) {
        const platform::Cell cell = video.get(row, column);
        wchar_t text[2] = {static_cast<wchar_t>(platform::cp437_code_point(cell.ch)), 0};
        setcchar(&cells[column - 1], text, (cell.attr & 0x80) ? A_BLINK : A_NORMAL, pair_of(cell.attr), nullptr);
      }
      // Writes the row without moving the cursor or wrapping, so the last cell of the bottom row
      // cannot scroll the screen.
      mvadd_wchnstr(row - 1, 0, cells, platform::kScreenColumns);
    }
    curs_set(video.cursor_visible() ? 1 : 0);
    move(video.cursor_row() - 1, video.cursor_column() - 1);
    refresh();
  }

 private:
  FILE* out_ = nullptr;
  FILE* in_ = nullptr;
  SCREEN* screen_ = nullptr;
  bool ok_ = false;
};

}  // namespace

std::unique_ptr<CursesYardstick> CursesYardstick::open(const std::vector<std::string>& entries, std::string& why_not) {
  // ncurses takes the screen's size from these when the output is no terminal, and
  // writes UTF-8 in a UTF-8 locale.
  setenv("LINES", "25", 1);
  setenv("COLUMNS", "80", 1);
  if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) {
    why_not = "no C.UTF-8 locale";
    return nullptr;
  }
  for (const std::string& entry : entries) {
    Session session(entry);
    // Only the name is kept: the trial session closes here, and each measurement starts a fresh
    // one.
    if (session.ok()) return std::unique_ptr<CursesYardstick>(new CursesYardstick(entry));
  }
  why_not = "ncurses starts on none of the terminfo entries";
  return nullptr;
}

CursesYardstick::~CursesYardstick() = default;

std::size_t CursesYardstick::bytes(const std::optional<VideoMemory>& from, const VideoMemory& to) {
  Session session(entry_);
  if (!session.ok()) return 0;
  if (from) session.paint(*from);
  const std::size_t before = session.sent();
  session.paint(to);
  return session.sent() - before;
}

std::size_t CursesYardstick::sequence_bytes(const std::vector<VideoMemory>& frames) {
  Session session(entry_);
  if (!session.ok() || frames.empty()) return 0;
  session.paint(frames.front());
  const std::size_t before = session.sent();
  for (std::size_t i = 1; i < frames.size(); ++i) session.paint(frames[i]);
  return session.sent() - before;
}

}  // namespace bingo::bench
