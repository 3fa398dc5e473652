// A small program on the host console: a few coloured cells and glyphs, and each key
// as the programs see it (character and scan code). q ends it; x stops it with a
// message; K crashes it (to see the terminal restored). Used by the terminal tests.
//
//   console-demo [--pid-file PATH]

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/terminal/host_console.h"

namespace {

using bingo::platform::Cell;
using bingo::platform::Console;
using bingo::platform::Key;

void print_at(Console& console, int row, int column, std::uint8_t attr, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    console.video().put(row, column + static_cast<int>(i),
                        Cell{static_cast<std::uint8_t>(text[i]), attr});
  }
}

std::string key_text(Key key) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "ch=%03d scan=%03d", key.ch, key.scan);
  return buf;
}

void draw_static(Console& console) {
  console.video().fill(Cell{' ', 0x07});
  print_at(console, 1, 1, 0x1F, " console-demo: press keys, q to quit ");
  for (int colour = 0; colour < 16; ++colour) {
    console.video().put(3, 2 + colour * 2, Cell{0xDB, static_cast<std::uint8_t>(colour)});
    console.video().put(3, 3 + colour * 2, Cell{0xDB, static_cast<std::uint8_t>(colour)});
  }
  print_at(console, 4, 2, 0x4E, "Bright yellow on red");
  print_at(console, 4, 24, 0x9F, "Blinking");
  // Glyphs of the control range and the upper half, and an ESC byte drawn as a cell.
  const std::string glyphs = "\x01\x02\x03\x04\x05\x06 \xC9\xCD\xBB \xB0\xB1\xB2 \x1B\x1A \x7F";
  print_at(console, 5, 2, 0x0A, glyphs);
  print_at(console, 7, 2, 0x07, "Last key:");
  print_at(console, 25, 1, 0x70, " row 25 ");
  console.video().put(25, 80, Cell{'#', 0x70});
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (std::string_view(argv[i]) == "--pid-file") std::ofstream(argv[i + 1]) << getpid() << "\n";
  }
  auto console = bingo::platform::open_host_console();
  draw_static(*console);
  if (!console->has_keyboard()) {
    console->present();
    std::puts("console-demo: no keyboard");
    return 0;
  }
  int count = 0;
  for (;;) {
    console->video().set_cursor(7, 12);
    Key key = console->wait_key();
    ++count;
    print_at(*console, 7, 12, 0x0F, key_text(key) + " #" + std::to_string(count) + "   ");
    // The history, one row per key, scrolling within rows 9-23.
    console->video().scroll_up(9, 23, 0x07);
    print_at(*console, 23, 2, 0x03, key_text(key));
    if (key == Key::character('q')) break;
    if (key == Key::character('b')) console->sound(bingo::platform::Sound::Beep);
    if (key == Key::character('x')) console->stop_program("console-demo stopped.");
    if (key == Key::character('K')) std::raise(SIGSEGV);
  }
  console->video().set_cursor(24, 1);
  return 0;
}
