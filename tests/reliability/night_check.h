#pragma once
// One whole NUMDRAW night over game files made from a fuzzer's input, as a sysop's hand or
// a half-written door may leave them, and the rules it must keep: the night either runs as
// the files say, leaving files that read back whole, or stops with its message; when it
// stops on a damaged or missing file, no game file has changed.
//
// Input: the files one after the other, separated by a line "@@" ("\n@@\n"), in this
// order: Bingo.000, Numbers.000, Bingo.CFG, Winners, Bingo.Win, Bingo.001, Bingo.002, ...
// A file given as "-" alone, or not given, is not there.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/item_reader.h"
#include "gamefiles/winner_list_file.h"
#include "platform/terminal/headless_console.h"
#include "reliability/game_files.h"
#include "support/night_rig.h"

namespace bingo::reliability {

namespace night_check_detail {

using namespace bingo::gamefiles;

constexpr std::string_view kSeparator = "\n@@\n";

inline std::vector<std::string_view> sections(std::string_view input) {
  std::vector<std::string_view> parts;
  while (true) {
    const std::size_t at = input.find(kSeparator);
    parts.push_back(input.substr(0, at));
    if (at == std::string_view::npos) return parts;
    input.remove_prefix(at + kSeparator.size());
  }
}

inline std::string file_name_of(std::size_t section) {
  constexpr std::string_view kFixed[] = {"Bingo.000", "Numbers.000", "Bingo.CFG", "Winners", "Bingo.Win"};
  if (section < std::size(kFixed)) return std::string(kFixed[section]);
  return player_file_name(static_cast<int>(section - std::size(kFixed) + 1));
}

inline std::uint64_t fnv1a(std::string_view bytes) {
  std::uint64_t hash = 1469598103934665603ull;
  for (unsigned char c : bytes) hash = (hash ^ c) * 1099511628211ull;
  return hash;
}

inline const std::string* find(const reliability::GameFiles& files, const std::string& name) {
  auto it = files.find(name);
  return it == files.end() ? nullptr : &it->second;
}

// Numbers.000 after a calling night: tonight's numbers, then the earlier ones ascending.
inline std::string check_called_after_draw(const std::string* before, const std::string& after) {
  CalledNumbers old;
  if (before != nullptr) {
    CalledNumbersRead read = read_called_numbers(*before, CalledReading::Whole);
    if (!read.status.ok()) return "the night drew on a Numbers.000 it should have refused";
    old = read.called;
  }
  CalledNumbersRead read = read_called_numbers(after, CalledReading::Whole);
  if (!read.status.ok() || read.called.count < old.count) return "Numbers.000 after the draw: " + read.status.reason;
  std::vector<std::int16_t> earlier(old.numbers.begin() + 1, old.numbers.begin() + 1 + old.count);
  std::sort(earlier.begin(), earlier.end());
  const int tonight = read.called.count - old.count;
  if (!std::equal(earlier.begin(), earlier.end(), read.called.numbers.begin() + 1 + tonight)) {
    return "Numbers.000 does not hold the earlier numbers in order after tonight's";
  }
  return "";
}

// Every game file the night wrote reads back with the night's own readers.
inline std::string check_written(const std::string& name, const std::string* before, const std::string& after) {
  bool ok = true;
  if (name == "bingo.000") {
    ok = read_game_stats(after).status.ok();
  } else if (name == "numbers.000") {
    return check_called_after_draw(before, after);
  } else if (name == "winners") {
    HighScoresRead read = read_high_scores(after);
    ok = read.status.ok();
    for (int i = 2; ok && i <= kHighScoreEntries; ++i) ok = read.table.scores[i - 1] >= read.table.scores[i];
  } else if (name == "bingo.win") {
    ok = read_winner_list(after).status.ok();
  } else {
    PlayerGameRead read = read_player_game(after, PlayerReading::WithCards);
    ok = read.status.ok() && read.player.bingo_confirmed == gamefiles::player_flag::kYes;
  }
  return ok ? "" : "the night wrote " + name + " in a form its readers refuse";
}

// The high-score bulletins are what the night makes of "Winners" and nothing else (no
// news bulletin was written over one), and a name shows no byte a terminal or printer
// would take for a command.
inline std::string check_high_score_bulletins(const std::filesystem::path& dir) {
  constexpr std::string_view kTitle = "============================[ Bingo High Scores ]";
  if (std::optional<std::string> plain = bingo::testing::read_dos_file(dir, "Bingo.Bul")) {
    if (!plain->starts_with(kTitle)) return "Bingo.Bul is no high-score bulletin";
    const std::vector<std::string_view> lines = text_lines(*plain, 17);
    for (std::size_t i = 2; i < lines.size(); ++i) {
      for (char c : lines[i].substr(14, 21)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F || byte == 0x9B) return "a name in Bingo.Bul holds a control byte";
      }
    }
  }
  if (std::optional<std::string> ansi = bingo::testing::read_dos_file(dir, "BingoG.Bul")) {
    if (!ansi->starts_with("\x1B[2J")) return "BingoG.Bul is no high-score bulletin";
  }
  return "";
}

}  // namespace night_check_detail

// Fills the directory (which must be empty) from the input, runs the night and gives ""
// when every rule held, else the rule that broke.
inline std::string check_night(const std::filesystem::path& dir, std::string_view input) {
  using namespace night_check_detail;
  using gamefiles::kMaxPlayers;
  const std::vector<std::string_view> parts = sections(input);
  if (parts.size() > 5 + kMaxPlayers) return "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] != "-") write_host_file(dir / file_name_of(i), parts[i]);
  }
  const GameFiles before = game_files(dir);

  bingo::testing::NightRig rig(fnv1a(input), bingo::testing::game_on_drive_c(dir));
  int status = -1;
  try {
    status = rig.run();
  } catch (const platform::HeadlessStop&) {
    return "the window kit stopped the program";
  }
  const GameFiles after = game_files(dir);

  switch (status) {
    case numdraw::exit_status::kCommandLine:
      return before == after ? "" : "a command-line error changed a game file";
    case numdraw::exit_status::kFileTrouble:
      // A night is one transaction: stopped, it wrote nothing at all.
      if (before != after) return "a night that stopped changed a game file";
      return "";
    case numdraw::exit_status::kRan:
      for (const auto& [name, bytes] : after) {
        const std::string* old = find(before, name);
        if (old == nullptr || *old != bytes) {
          if (std::string broken = check_written(name, old, bytes); !broken.empty()) return broken;
        }
      }
      return check_high_score_bulletins(dir);
    default:
      return "exit status " + std::to_string(status);
  }
}

}  // namespace bingo::reliability
