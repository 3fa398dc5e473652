#include "numdraw/console/console.h"

#include <chrono>
#include <string>
#include <vector>

#include "dossvc/attributes.h"
#include "dossvc/queries.h"
#include "gamefiles/text_forms.h"
#include "numdraw/console/console_windows.h"
#include "platform/files/shown_text.h"
#include "platform/printers/printer_ports.h"

namespace bingo::numdraw {

namespace {

// A key press ends the pause it falls into. The night never reads keys, so the key is
// taken here: left waiting, it would end every later pause of the night at once.
void pause_for(Night& night, std::chrono::milliseconds duration) {
  if (night.settings.pause_seconds != 0 && night.pc.console.pause(duration)) night.pc.console.wait_key();
}

// The part of a name that fits on its row from `column` on: the teletype would wrap a
// longer one into the next row and, at row 25, scroll the night screen away.
std::string_view fitting(std::string_view name, int column) {
  return name.substr(0, static_cast<std::size_t>(platform::kScreenColumns - column + 1));
}

// A message as the lines of its window: one when it fits, else two, broken at the last
// blank that fits; a second line still too long loses its middle, so that its end (the
// reason, after a long path) is always seen.
std::vector<std::string> message_lines(std::string_view text, std::size_t width) {
  if (text.size() <= width) return {std::string(text)};
  std::size_t cut = text.rfind(' ', width);
  if (cut == std::string_view::npos || cut == 0) cut = width;
  std::string first(text.substr(0, cut));
  std::string_view rest = text.substr(cut);
  if (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::string second(rest);
  if (second.size() > width) {
    constexpr std::string_view kGap = "...";
    const std::size_t head = (width - kGap.size()) / 2;
    const std::size_t tail = width - kGap.size() - head;
    second = second.substr(0, head) + std::string(kGap) + second.substr(second.size() - tail);
  }
  return {first, second};
}

}  // namespace

void console_pause(Night& night) { pause_for(night, std::chrono::seconds(night.settings.pause_seconds)); }

void show_step(Night& night, std::string_view text) {
  night.transcript.add("Step", text);
  night.kit.window_clear();
  night.kit.window_print(1, text);
}

namespace {

void show_message_window(Night& night, std::string_view text, std::int16_t sound_after) {
  night.kit.window_sound = winkit::window_sound::kToneSweep;
  const std::vector<std::string> lines = message_lines(text, kMessageWindow.inner_columns());
  WindowLayout window = kMessageWindow;
  window.rows = static_cast<std::int16_t>(window.rows + lines.size() - 1);
  open_console_window(night, window);
  for (std::size_t i = 0; i < lines.size(); ++i) night.kit.window_print(static_cast<std::int16_t>(i + 1), lines[i]);
  console_pause(night);
  night.kit.close_window();
  night.kit.window_sound = sound_after;
}

}  // namespace

void show_message(Night& night, std::string_view text, std::int16_t sound_after) {
  night.transcript.add("Message", text);
  show_message_window(night, text, sound_after);
}

void show_problem(Night& night, std::string_view text) {
  night.transcript.add_problem("Message", text);
  show_message_window(night, text, winkit::window_sound::kSilent);
}

void list_player(Night& night, std::string_view name) {
  using namespace dossvc::pc_colour;
  night.transcript.add("Player", name);
  night.text.set_attribute(static_cast<std::uint8_t>(dossvc::make_attribute(kBlack, kPlayersWindow.background)));
  night.text.locate(night.console_state.players_row, kPlayersColumn);
  night.text.write(fitting(name, kPlayersColumn));
  night.text.locate(night.console_state.players_row + 1, 1);
  ++night.console_state.players_row;
  pause_for(night, std::chrono::seconds(1));
  if (night.console_state.players_row > kPlayersLastRow) {
    for (int row = kListTopRow; row <= kPlayersLastRow; ++row) {
      night.text.locate(row, kPlayersColumn);
      night.text.write(std::string(kPlayersListWidth, ' '));
    }
    night.console_state.players_row = kListTopRow;
  }
}

void list_winner(Night& night, std::string_view name) {
  using namespace dossvc::pc_colour;
  night.transcript.add("Winner", name);
  night.text.set_attribute(static_cast<std::uint8_t>(dossvc::make_attribute(kBlack, kWinnersWindow.background)));
  if (night.console_state.winners_row <= platform::kScreenRows) {
    night.text.locate(night.console_state.winners_row, kWinnersColumn);
    night.text.write(fitting(name, kWinnersColumn));
    if (night.console_state.winners_row < platform::kScreenRows) night.text.locate(night.console_state.winners_row + 1, 1);
  }
  ++night.console_state.winners_row;
  night.text.set_attribute(static_cast<std::uint8_t>(dossvc::make_attribute(kBlack, kPlayersWindow.background)));
}

void find_printer(Night& night) {
  night.console_state.printer_count = dossvc::get_equipment(night.pc.printers).printers;
  night.console_state.printer_port = 0;
  for (std::int16_t port = 0; port < platform::kPrinterPorts; ++port) {
    if (dossvc::printer_ready(night.pc.printers, port) == 1) {
      night.console_state.printer_port = port;
      break;
    }
  }
}

bool printer_available(Night& night) {
  // A check prints nothing: it only tells what the night would do.
  if (is_check(night.settings)) return false;
  return night.console_state.printer_count == 1 && dossvc::printer_ready(night.pc.printers, night.console_state.printer_port) == 1;
}

void printer_line(Night& night, std::string_view text) {
  // A line may come from a journal another account could write: cleaned as a caller's
  // name is, so that no escape sequence or printer command reaches the printer.
  std::string line = platform::shown_name(text);
  line += gamefiles::kLineEnd;
  // A printer that fails on the way simply misses the line, as one that is not ready does.
  if (night.pc.printers.write(night.console_state.printer_port, line) == 0) night.transcript.add("Printed", text);
}

void print_after_commit(Night& night, std::string_view text) {
  if (night.decided.file_transaction) night.decided.file_transaction->add_after_commit(std::string(text));
}

void print_kept_lines(Night& night, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (printer_available(night)) printer_line(night, line);
  }
}

}  // namespace bingo::numdraw
