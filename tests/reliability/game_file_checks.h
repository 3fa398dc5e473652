#pragma once
// What must hold for any bytes that the game file readers and the configuration reader
// are given. The fuzz targets run these on every input and stop on a broken rule; the
// regression tests run them on the inputs the fuzzers found. Each gives "" when every rule
// holds, else the rule that broke.

#include <array>
#include <cctype>
#include <string>
#include <string_view>

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/config_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/winner_list_file.h"

namespace bingo::reliability {

// Bingo.000: what the reader accepts, the night writes back in a form that reads the same.
inline std::string check_game_stats(std::string_view bytes) {
  using namespace gamefiles;
  const GameStatsRead read = read_game_stats(bytes);
  if (!read.status.ok()) return read.status.reason.empty() ? "a refusal without a reason" : "";
  // Negative values are kept (and written back with "-"); more players than the table holds are not.
  if (read.stats.player_count > kMaxPlayers) return "more players than the table holds";
  // A one-player file is read no further than its first value, so it cannot round-trip.
  if (read.stats.player_count == 1) return "";
  const std::string written = write_game_stats(read.stats);
  const GameStatsRead again = read_game_stats(written);
  if (!again.status.ok() || !(again.stats == read.stats)) return "written back, it reads differently";
  if (write_game_stats(again.stats) != written) return "a second rewrite changes the bytes";
  return "";
}

namespace detail {

inline std::string check_called_record(const gamefiles::CalledNumbers& called, bool whole) {
  using namespace gamefiles;
  if (called.count < 0 || called.count > kBingoNumbers) return "count beyond 0 to 75";
  // Before the draw a count of 75 stops the reading: the numbers are not needed.
  if (!whole && called.count == kBingoNumbers) return "";
  std::array<bool, kBingoNumbers + 1> seen{};
  for (int i = 1; i <= kBingoNumbers; ++i) {
    const std::int16_t number = called.numbers[i];
    if (i > called.count) {
      if (number != 0) return "a number after the count";
      continue;
    }
    if (number < 1 || number > kBingoNumbers) return "a number beyond 1 to 75";
    if (seen[number]) return "a number called twice";
    seen[number] = true;
  }
  return "";
}

inline std::string_view trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace detail

// Numbers.000 in both readings: a count of 0 to 75 and that many different numbers 1 to
// 75, which write back to the same record.
inline std::string check_called_numbers(std::string_view bytes) {
  using namespace gamefiles;
  const CalledNumbersRead before = read_called_numbers(bytes, CalledReading::BeforeDraw);
  if (before.status.ok()) {
    if (std::string broken = detail::check_called_record(before.called, false); !broken.empty()) return broken;
  }
  const CalledNumbersRead whole = read_called_numbers(bytes, CalledReading::Whole);
  if (!whole.status.ok()) return "";
  if (std::string broken = detail::check_called_record(whole.called, true); !broken.empty()) return broken;
  if (!before.status.ok()) return "the whole reading accepts what the before-draw reading refuses";
  const CalledNumbersRead again = read_called_numbers(write_called_numbers(whole.called), CalledReading::Whole);
  if (!again.status.ok() || !(again.called == whole.called)) return "written back, it reads differently";
  return "";
}

// A player's file: a confirmation writes it back with only the flag changed, and appends
// the name to Bingo.Win, where it must stand as one winner.
inline std::string check_player_file(std::string_view bytes) {
  using namespace gamefiles;
  const PlayerGameRead header = read_player_game(bytes, PlayerReading::Header);
  const PlayerGameRead full = read_player_game(bytes, PlayerReading::WithCards);
  if (!full.status.ok()) return "";
  if (!header.status.ok() || header.player.name != full.player.name ||
      header.player.has_bingo != full.player.has_bingo || header.player.bingo_confirmed != full.player.bingo_confirmed) {
    return "the header reading differs from the full one";
  }
  if (full.player.card_count < 1 || full.player.card_count > kMaxCards) return "card count beyond 1 to 5";
  PlayerGame confirmed = full.player;
  confirmed.bingo_confirmed = player_flag::kYes;
  const std::string written = write_player_game(confirmed);
  const PlayerGameRead again = read_player_game(written, PlayerReading::WithCards);
  if (!again.status.ok() || !(again.player == confirmed)) return "the confirmed file reads as another player";
  if (write_player_game(again.player) != written) return "a second rewrite changes the bytes";
  const WinnerListRead winners = read_winner_list(winner_line(full.player.name));
  if (!winners.status.ok() || winners.winners.count != 1 || winners.winners.names[1] != full.player.name) {
    return "the name appended to Bingo.Win does not read back as one winner of that name";
  }
  return "";
}

// Bingo.Win: at most 99 names, and the lines a confirmation appends for them read back as
// the same list. (A name that cannot be appended whole, such as one with a line end inside
// its quotes, is refused before a confirmation; check_player_file sees to that.)
inline std::string check_winner_list(std::string_view bytes) {
  using namespace gamefiles;
  const WinnerListRead read = read_winner_list(bytes);
  if (!read.status.ok()) return "";
  if (read.winners.count < 0 || read.winners.count > kMaxWinners) return "more winners than the table holds";
  std::string appended;
  for (int i = 1; i <= read.winners.count; ++i) {
    const std::string& name = read.winners.names[i];
    // A name that a confirmation would refuse to append (a line end inside its quotes, a
    // quoted blank at its end) never reaches Bingo.Win from the nightly run.
    if (!winner_name_fits(name)) return "";
    appended += winner_line(name);
  }
  const WinnerListRead again = read_winner_list(appended);
  if (!again.status.ok() || again.winners.count != read.winners.count) return "appended again, the count differs";
  for (int i = 1; i <= read.winners.count; ++i) {
    if (again.winners.names[i] != read.winners.names[i]) return "appended again, a name differs";
  }
  return "";
}

// "Winners", rewritten every calling night: 15 lines that keep every score and every name
// (up to the blanks around it), and from the first rewrite on the same bytes every night.
inline std::string check_high_scores(std::string_view bytes) {
  using namespace gamefiles;
  const HighScoresRead read = read_high_scores(bytes);
  if (!read.status.ok()) return "";
  const std::string written = write_high_scores(read.table);
  std::size_t lines = 0;
  for (std::size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 2)) ++lines;
  if (lines != kHighScoreEntries) return "not 15 lines";
  const HighScoresRead again = read_high_scores(written);
  if (!again.status.ok()) return "the rewritten table is refused";
  for (int i = 1; i <= kHighScoreEntries; ++i) {
    if (again.table.scores[i] != read.table.scores[i]) return "a score changes on rewrite";
    if (detail::trimmed(again.table.names[i]) != detail::trimmed(read.table.names[i])) return "a name changes on rewrite";
  }
  if (write_high_scores(again.table) != written) return "a second rewrite changes the bytes";
  return "";
}

// The configuration: the editor's rewrite of what it read reads back the same, and the
// night's bulletin paths agree with lines 17 and 18 as the editor reads them.
inline std::string check_config(std::string_view bytes) {
  using namespace gamefiles;
  const Config config = read_config(bytes);
  const std::string written = write_config(config);
  if (!(read_config(written) == config)) return "written back, it reads differently";
  std::size_t lines = 0;
  for (char c : written) lines += c == '\n' ? 1 : 0;
  if (lines != static_cast<std::size_t>(kConfigLines)) return "not 18 lines";
  const BulletinPaths paths = read_bulletin_paths(bytes);
  std::string line_17 = config.text_bulletin_path;
  for (char& c : line_17) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // An empty line 17 names no file either: no bulletins.
  if (paths.none != (line_17.empty() || line_17[0] == 'N')) return "the night and the editor disagree on line 17";
  if (!paths.none && (paths.text_bulletin_path != line_17 || paths.ansi_bulletin_path != config.ansi_bulletin_path)) {
    return "the night's bulletin paths differ from lines 17 and 18";
  }
  return "";
}

}  // namespace bingo::reliability
