#pragma once
// A night on a scratch directory: the headless console, the DOS files of the directory,
// printer ports that lead to files in it (or nowhere), a fixed clock and a fixed random
// sequence.

#include <memory>
#include <string>
#include <vector>

#include "numdraw/night/night.h"
#include "numdraw/run_night.h"
#include "platform/files/dos_files.h"
#include "platform/random_source.h"
#include "support/recording_console.h"
#include "support/scratch_dir.h"
#include "support/scratch_pc.h"

namespace bingo::numdraw::testing {

class NightFixture {
 public:
  // `printer_files`: for each port that has a printer, the file (in the printers' own
  // scratch directory) it prints into; the other ports lead nowhere.
  explicit NightFixture(std::vector<std::pair<int, std::string>> printer_files = {},
                        std::vector<float> random = {0.01f, 0.2f, 0.45f, 0.6f, 0.9f, 0.33f, 0.77f});

  // Runs the night for a tail as the command line gives it (normalised first).
  int run(std::string_view raw_tail);

  bingo::testing::ScratchDir dir;           // the game directory
  bingo::testing::ScratchDir printer_dir;   // where the printers print
  // The screen as it stood at each pause.
  bingo::testing::RecordingConsole console{bingo::testing::RecordingConsole::Keep::pauses};
  platform::SequenceRandom random;
  bingo::testing::HostPc host;
  platform::DosFileSystem* const files = &host.files;
  std::unique_ptr<Night> night;

  // Every file of the game directory and its bytes.
  std::vector<std::pair<std::string, std::string>> snapshot() const;
  const std::vector<std::string>& transcript() const { return night->transcript.lines(); }
  bool transcript_has(std::string_view line) const;
  std::string screen_row(int row) const { return console.video().row_text(row); }
};

using Files = std::vector<std::pair<std::string, std::string>>;

// The files of `after` that differ from (or are missing in) `before`, and those gone
// ("-" and the name).
std::vector<std::string> changed_files(const Files& before, const Files& after);

// A night over a game set up in the fixture's directory, and what it changed.
struct NightCase {
  explicit NightCase(std::vector<std::pair<int, std::string>> printers = {}) : f(std::move(printers)) {}
  NightFixture f;
  Files before;
  int status = -1;
  // The configuration, Bingo.000 (none when empty), `players` players without a bingo
  // ("PLAYER 1" ...) and any other files.
  void setup(const std::string& config, const std::string& stats, int players,
             const std::vector<std::pair<std::string, std::string>>& extra = {});
  std::vector<std::string> run(const char* tail = "bingo.cfg event");
};

// A configuration with the given lines 17 and 18 (the other lines the defaults).
std::string config_with_bulletins(const std::string& line17, const std::string& line18);
// A player's file as the door writes it, with one card of cells 1 to 25.
std::string door_player(const std::string& name, int has_bingo, int bingo_confirmed, int cards = 1);

}  // namespace bingo::numdraw::testing
