#pragma once
// A night on a scratch game directory, for the numdraw tests: the night rig with the drives
// the programs make with no settings, printer ports that lead to files in a scratch
// directory of their own (or nowhere), the clock at 21:05:09 on 4 March 2026 and a fixed
// sequence of random values.

#include <string>
#include <utility>
#include <vector>

#include "support/night_rig.h"
#include "support/scratch_dir.h"

namespace bingo::numdraw::testing {

// The directories come before the rig, which the setup made from them is given to.
struct NightDirectories {
  bingo::testing::ScratchDir dir;          // the game directory
  bingo::testing::ScratchDir printer_dir;  // where the printers print
};

class NightFixture : public NightDirectories, public bingo::testing::NightRig {
 public:
  // `printer_files`: for each port that has a printer, the file (in the printers' own
  // scratch directory) it prints into; the other ports lead nowhere.
  explicit NightFixture(std::vector<std::pair<int, std::string>> printer_files = {},
                        std::vector<float> random = {0.01f, 0.2f, 0.45f, 0.6f, 0.9f, 0.33f, 0.77f});

  // Every file of the game directory and its bytes.
  std::vector<std::pair<std::string, std::string>> snapshot() const;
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
