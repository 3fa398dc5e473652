#pragma once
// The real program run on a scratch game directory, for the tests that interrupt a night
// (a kill, a failing call, a power cut) and compare what the next run leaves with one
// uninterrupted night: the seeded program, a run with its output thrown away, and the
// directory's files with their bytes.

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "reliability/big_game.h"
#include "reliability/program_run.h"
#include "support/host_files.h"

namespace bingo::reliability {

inline std::vector<std::string> night_command() { return {seeded_numdraw_program().string(), "Bingo.CFG", "EVENT"}; }

// The game with its news bulletins in a directory of their own, GEN.
inline void write_game_with_news_apart(const std::filesystem::path& dir, BigNight kind) {
  write_big_game(dir, kind);
  std::filesystem::create_directory(dir / "GEN");
  write_host_file(dir / "Bingo.CFG", bulletin_config("GEN\\BINGNEWS.TXT", "GEN\\BINGNEWS.ANS"));
}

// Runs a command in `dir` with the output thrown away (or, with `output`, standard output
// and error kept there); its exit status, or 128 + the signal that ended it.
inline int run_in(const std::filesystem::path& dir, const std::vector<std::string>& command,
                  std::string* output = nullptr, const std::vector<std::pair<std::string, std::string>>& settings = {}) {
  const ProgramRun run = run_program_in(dir, command, settings, output != nullptr ? Output::Together : Output::Discarded);
  if (output != nullptr) *output = run.out;
  return run.status;
}

}  // namespace bingo::reliability
