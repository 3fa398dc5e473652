/*
 * Sets up a game directory for a test night, runs the program in it and reports which files the
 * run touched. NightCase writes the input files and takes a snapshot, then run compares a second
 * snapshot with it through changed_files. The remaining helpers produce the bytes of configuration
 * and player files. The clock is fixed, so dated output comes out the same on each run.
 */
#include "night_fixture.h"

#include <algorithm>
#include <filesystem>

#include "gamefiles/config_file.h"
#include "gamefiles/player_file.h"

namespace bingo::numdraw::testing {

namespace {

// The game directory under the drives the programs make with no settings; a port with a
// printer prints into a file of its own.
bingo::testing::PcSetup night_setup(const NightDirectories& dirs,
                                    const std::vector<std::pair<int, std::string>>& printer_files) {
  bingo::testing::PcSetup setup{bingo::testing::drives_as_unset(), dirs.dir.str()};
  for (const auto& [port, name] : printer_files) setup.printers.devices[port] = (dirs.printer_dir.path() / name).string();
  setup.time = platform::LocalTime{2026, 3, 4, 21, 5, 9, 0};
  return setup;
}

}  // namespace

// night_setup reads the directories through *this while the NightRig base is still being built, so
// the NightDirectories part must be constructed before it.
NightFixture::NightFixture(std::vector<std::pair<int, std::string>> printer_files, std::vector<float> values)
    : NightRig(std::move(values), night_setup(*this, printer_files)) {}

std::vector<std::pair<std::string, std::string>> NightFixture::snapshot() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::string name = entry.path().filename().string();
    out.emplace_back(name, dir.read(name));
  }
  // Directory iteration has no defined order; sorting makes snapshots comparable.
  std::sort(out.begin(), out.end());
  return out;
}

// Names new or altered files as they are and marks deleted ones with a leading minus. If A
// changes, B goes and C appears, the result is -B, A, C.
std::vector<std::string> changed_files(const Files& before, const Files& after) {
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : after) {
    auto it = std::find_if(before.begin(), before.end(), [&](const auto& e) { return e.first == name; });
    if (it == before.end() || it->second != bytes) changed.push_back(name);
  }
  for (const auto& [name, bytes] : before) {
    auto it = std::find_if(after.begin(), after.end(), [&](const auto& e) { return e.first == name; });
    if (it == after.end()) changed.push_back("-" + name);
  }
  std::sort(changed.begin(), changed.end());
  return changed;
}

void NightCase::setup(const std::string& config, const std::string& stats, int players,
                      const std::vector<std::pair<std::string, std::string>>& extra) {
  f.dir.write("Bingo.CFG", config);
  // Empty stats mean that the file is not created, which is different from an empty file.
  if (!stats.empty()) f.dir.write("Bingo.000", stats);
  for (int k = 1; k <= players; ++k) {
    f.dir.write(gamefiles::player_file_name(k), door_player("PLAYER " + std::to_string(k), 0, 0));
  }
  for (const auto& [name, bytes] : extra) f.dir.write(name, bytes);
  // Taken last, so that the files written above do not count as changes.
  before = f.snapshot();
}

std::vector<std::string> NightCase::run(const char* tail) {
  status = f.run(tail);
  // The first snapshot is not renewed, so a second run reports the changes of both.
  return changed_files(before, f.snapshot());
}

std::string config_with_bulletins(const std::string& line17, const std::string& line18) {
  gamefiles::Config config = gamefiles::Config::defaults();
  config.text_bulletin_path = line17;
  config.ansi_bulletin_path = line18;
  return gamefiles::write_config(config);
}

// Writes the name and three numbers on lines of their own, then five rows of five for each card.
// Values go up by one per card: the first holds 1 to 25, the second 2 to 26.
std::string door_player(const std::string& name, int has_bingo, int bingo_confirmed, int cards) {
  std::string bytes = name + "\r\n" + std::to_string(cards) + "\r\n" + std::to_string(has_bingo) + "\r\n" +
                      std::to_string(bingo_confirmed) + "\r\n";
  for (int card = 0; card < cards; ++card) {
    for (int row = 0; row < 5; ++row) {
      for (int column = 1; column <= 5; ++column) bytes += std::to_string(row * 5 + column + card) + " ";
      bytes += "\r\n";
    }
  }
  return bytes;
}

}  // namespace bingo::numdraw::testing
