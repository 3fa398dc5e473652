#pragma once
// One NUMDRAW night over a game directory on the host, through the headless console, as
// the reliability tests and the whole-night fuzz target run it; and a record of what the
// game files held before and after, so that a test can tell which files the night changed.
// Header-only: the fuzz targets are built from their own source file alone.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "numdraw/command_line.h"
#include "numdraw/night/night.h"
#include "numdraw/run_night.h"
#include "numdraw/start_up.h"
#include "platform/clock.h"
#include "platform/terminal/headless_console.h"
#include "support/host_files.h"
#include "support/scratch_pc.h"
#include "support/seeded_random.h"

namespace bingo::reliability {

using bingo::testing::lower_case;
using bingo::testing::read_host_file;
using bingo::testing::SeededRandom;
using bingo::testing::write_host_file;

// The files the game keeps between nights (the configuration and the bulletins are not).
inline bool is_game_file(const std::string& host_name) {
  const std::string name = lower_case(host_name);
  if (name == "bingo.000" || name == "numbers.000" || name == "bingo.win" || name == "winners") return true;
  return name.size() == 9 && name.starts_with("bingo.0") && std::isdigit(static_cast<unsigned char>(name[7])) &&
         std::isdigit(static_cast<unsigned char>(name[8]));
}

// Every game file of a directory, by its name in lower case (DOS names are case-blind).
using GameFiles = bingo::testing::FilesByDosName;

inline GameFiles game_files(const std::filesystem::path& dir) {
  return bingo::testing::files_by_dos_name(dir, [](const std::filesystem::directory_entry& entry) {
    return entry.is_regular_file() && is_game_file(entry.path().filename().string());
  });
}

// The night as numdraw's main runs it, with drive C: at the game directory, no printer, a
// clock that stands still and a seeded draw.
class HeadlessNight {
 public:
  HeadlessNight(const std::filesystem::path& game_dir, std::uint64_t seed)
      : random_(seed),
        host_(console_, random_,
              {bingo::testing::drive_c_at(game_dir.string()), game_dir.string(), bingo::testing::printers_nowhere(),
               platform::LocalTime{1996, 3, 14, 2, 30, 0, 0}}),
        night_(std::make_unique<numdraw::Night>(host_.pc)) {}

  // The exit status of the night for a command tail as the shell would pass it.
  int run(std::string_view raw_tail = "Bingo.CFG EVENT") {
    numdraw::take_command_tail(night_->settings, numdraw::normalised_tail(raw_tail));
    return numdraw::run_night(*night_);
  }

  const numdraw::Night& night() const { return *night_; }
  platform::HeadlessConsole& console() { return console_; }

  // Whether the night told of a write, append or delete that failed (as against a file
  // found damaged or missing before anything was written).
  bool reported_write_failure() const {
    return std::any_of(night_->transcript.lines().begin(), night_->transcript.lines().end(),
                       [](const std::string& line) { return line.find("Could not ") != std::string::npos; });
  }

 private:
  platform::HeadlessConsole console_;
  SeededRandom random_;
  bingo::testing::HostPc host_;
  std::unique_ptr<numdraw::Night> night_;
};

}  // namespace bingo::reliability
