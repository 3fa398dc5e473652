#pragma once
// One NUMDRAW night over a game directory on the host, through the headless console, as
// the reliability tests and the whole-night fuzz target run it; and a record of what the
// game files held before and after, so that a test can tell which files the night changed.
// Header-only: the fuzz targets are built from their own source file alone.

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <string_view>

#include "numdraw/command_line.h"
#include "numdraw/night.h"
#include "numdraw/run_night.h"
#include "platform/clock.h"
#include "platform/dos_files.h"
#include "platform/headless_console.h"
#include "platform/pc.h"
#include "platform/printer_ports.h"
#include "platform/random_source.h"
#include "support/seeded_random.h"

namespace bingo::reliability {

using bingo::testing::SeededRandom;

inline std::string lower_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// The files the game keeps between nights (the configuration and the bulletins are not).
inline bool is_game_file(const std::string& host_name) {
  const std::string name = lower_case(host_name);
  if (name == "bingo.000" || name == "numbers.000" || name == "bingo.win" || name == "winners") return true;
  return name.size() == 9 && name.starts_with("bingo.0") && std::isdigit(static_cast<unsigned char>(name[7])) &&
         std::isdigit(static_cast<unsigned char>(name[8]));
}

inline std::string read_host_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void write_host_file(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Every game file of a directory, by its name in lower case (DOS names are case-blind).
using GameFiles = std::map<std::string, std::string>;

inline GameFiles game_files(const std::filesystem::path& dir) {
  GameFiles files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && is_game_file(name)) files[lower_case(name)] = read_host_file(entry.path());
  }
  return files;
}

// The night as numdraw's main runs it, with drive C: at the game directory, no printer, a
// clock that stands still and a seeded draw.
class HeadlessNight {
 public:
  HeadlessNight(const std::filesystem::path& game_dir, std::uint64_t seed)
      : files_(drives(game_dir), game_dir.string()),
        printers_(platform::PrinterMap{}, [](const std::string&) { return false; }),
        clock_(platform::LocalTime{1996, 3, 14, 2, 30, 0, 0}),
        random_(seed),
        pc_{console_, files_, printers_, clock_, random_},
        night_(std::make_unique<numdraw::Night>(pc_)) {}

  // The exit status of the night for a command tail as the shell would pass it.
  int run(std::string_view raw_tail = "Bingo.CFG EVENT") {
    return numdraw::run_night(*night_, numdraw::normalised_tail(raw_tail));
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
  static platform::DriveMap drives(const std::filesystem::path& game_dir) {
    platform::DriveMap map;
    map.roots[platform::kDriveC] = game_dir.string();
    return map;
  }

  platform::HeadlessConsole console_;
  platform::DosFileSystem files_;
  platform::PrinterPorts printers_;
  platform::FixedClock clock_;
  SeededRandom random_;
  platform::Pc pc_;
  std::unique_ptr<numdraw::Night> night_;
};

}  // namespace bingo::reliability
