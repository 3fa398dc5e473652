#pragma once
// One NUMDRAW run in the test's own process, as numdraw's main runs it: the headless
// console (which keeps the screen at each pause), the DOS files of host directories,
// printer ports that lead to files or nowhere, a clock that stands still and a draw the
// test gives. The unit tests, the reliability tests, the whole-night fuzz target and a
// whole game night by night all run their nights on it. Header-only: a fuzz target is
// built from its own source file alone.

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "numdraw/command_line.h"
#include "numdraw/night/night.h"
#include "numdraw/run_night.h"
#include "numdraw/start_up.h"
#include "platform/clock.h"
#include "platform/random_source.h"
#include "support/recording_console.h"
#include "support/scratch_pc.h"
#include "support/seeded_random.h"

namespace bingo::testing {

// A game directory as drive C and the current directory, no printer, and a clock that
// stands at 02:30 on a night in 1996: the PC of the reliability tests and the fuzz target.
inline PcSetup game_on_drive_c(const std::filesystem::path& game_dir) {
  return {drive_c_at(game_dir.string()), game_dir.string(), printers_nowhere(),
          platform::LocalTime{1996, 3, 14, 2, 30, 0, 0}};
}

class NightRig {
 public:
  // A draw the caller keeps, so that one draw runs on over several nights.
  NightRig(platform::RandomSource& random, const PcSetup& setup)
      : host(console, random, setup), night(std::make_unique<numdraw::Night>(host.pc)) {}
  // A draw of its own: these values in turn.
  NightRig(std::vector<float> values, const PcSetup& setup)
      : NightRig(std::make_unique<platform::SequenceRandom>(std::move(values)), setup) {}
  // A draw of its own that gives the same numbers for the same seed.
  NightRig(std::uint64_t seed, const PcSetup& setup) : NightRig(std::make_unique<SeededRandom>(seed), setup) {}
  NightRig(const NightRig&) = delete;
  NightRig& operator=(const NightRig&) = delete;

  // The exit status of the run for a command tail as the shell would pass it.
  int run(std::string_view raw_tail = "Bingo.CFG EVENT") {
    numdraw::take_command_tail(night->settings, numdraw::normalised_tail(raw_tail));
    return numdraw::run_night(*night);
  }

  const std::vector<std::string>& transcript() const { return night->transcript.lines(); }
  bool transcript_has(std::string_view line) const {
    return std::find(transcript().begin(), transcript().end(), line) != transcript().end();
  }
  // The transcript's last line, or "" when it has none.
  std::string last_line() const { return transcript().empty() ? std::string() : transcript().back(); }
  // Whether the run told of a write, append or delete that failed (as against a file
  // found damaged or missing before anything was written).
  bool reported_write_failure() const {
    return std::any_of(transcript().begin(), transcript().end(),
                       [](const std::string& line) { return line.find("Could not ") != std::string::npos; });
  }

 private:
  NightRig(std::unique_ptr<platform::RandomSource> own_random, const PcSetup& setup)
      : own_random_(std::move(own_random)), host(console, *own_random_, setup),
        night(std::make_unique<numdraw::Night>(host.pc)) {}

  std::unique_ptr<platform::RandomSource> own_random_;

 public:
  // The screen as it stood at each pause.
  RecordingConsole console{RecordingConsole::Keep::pauses};
  HostPc host;
  std::unique_ptr<numdraw::Night> night;
};

}  // namespace bingo::testing
