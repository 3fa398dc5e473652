#pragma once
// A big game for the fault tests: 99 players with 5 cards each, written with the game
// file writers, on a calling night (20 numbers called, no bingo flagged), on a night that
// confirms nine flagged bingos (players 10, 20, ... 90), on the game's last night (three
// confirmed winners in Bingo.Win), on a night of the bingo countdown that confirms nobody
// new (player 7 confirmed the night before), or on the first calling night (the calling
// countdown runs out tonight; there is no Numbers.000 yet).

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "gamefiles/records.h"
#include "gamefiles/winner_list_file.h"
#include "reliability/game_files.h"

namespace bingo::reliability {

enum class BigNight : std::uint8_t { Calling, Confirming, Last, Countdown, FirstCalling };

inline const char* name_of(BigNight night) {
  switch (night) {
    case BigNight::Calling: return "calling night";
    case BigNight::Confirming: return "confirmation night";
    case BigNight::Last: return "last night";
    case BigNight::Countdown: return "bingo countdown night";
    case BigNight::FirstCalling: return "first calling night";
  }
  return "night";
}

// The news bulletins beside the game files, or in a directory of their own.
inline std::string bulletin_config(const char* text_bulletin = "BINGNEWS.TXT", const char* ansi_bulletin = "BINGNEWS.ANS") {
  std::string config;
  const char* lines[] = {"C:\\PCB\\PCBOARD.SYS", "Night Owl BBS", "Pat", "Sysop", "000", "999", "5", "70", "3",
                         "3", "5", "10", "N", "0", "N", "0", text_bulletin, ansi_bulletin};
  for (const char* line : lines) config += std::string(line) + "\r\n";
  return config;
}

// Fills an empty directory with the game.
inline void write_big_game(const std::filesystem::path& dir, BigNight night, int players = gamefiles::kMaxPlayers) {
  using namespace gamefiles;
  std::mt19937 rng(7);
  GameStats stats;
  stats.player_count = static_cast<std::int16_t>(players);
  stats.numbers_per_night = 5;
  stats.days_after_bingo = 3;
  const bool bingo_phase = night == BigNight::Last || night == BigNight::Countdown;
  stats.game_state = bingo_phase                          ? game_state::kBingoConfirmed
                     : night == BigNight::FirstCalling ? game_state::kCardsOnSale
                                                       : game_state::kCalling;
  stats.days_since_bingo = night == BigNight::Last ? 3 : night == BigNight::Countdown ? 1 : 0;
  stats.days_before_calling = night == BigNight::FirstCalling ? 1 : 0;
  stats.prize_percentage = 70;
  stats.cards_sold = static_cast<std::int16_t>(players * 5);
  stats.card_price = 10;
  write_host_file(dir / "Bingo.000", write_game_stats(stats));

  CalledNumbers called;
  std::array<int, kBingoNumbers> pool{};
  for (int i = 0; i < kBingoNumbers; ++i) pool[i] = i + 1;
  std::shuffle(pool.begin(), pool.end(), rng);
  called.count = 20;
  for (int i = 1; i <= called.count; ++i) called.numbers[i] = static_cast<std::int16_t>(pool[i - 1]);
  if (night != BigNight::FirstCalling) write_host_file(dir / "Numbers.000", write_called_numbers(called));

  for (int k = 1; k <= players; ++k) {
    PlayerGame player;
    player.name = "Player " + std::to_string(k);
    player.card_count = kMaxCards;
    player.has_bingo = (night == BigNight::Last && k <= 3) || (night == BigNight::Confirming && k % 10 == 0) ||
                               (night == BigNight::Countdown && k == 7)
                           ? player_flag::kYes
                           : player_flag::kNo;
    player.bingo_confirmed = bingo_phase ? player.has_bingo : player_flag::kNo;
    for (int card = 1; card <= kMaxCards; ++card) {
      for (int column = 0; column < 5; ++column) {
        std::array<int, 15> numbers{};
        for (int i = 0; i < 15; ++i) numbers[i] = column * 15 + i + 1;
        std::shuffle(numbers.begin(), numbers.end(), rng);
        for (int row = 0; row < 5; ++row) player.cards[card][row * 5 + column + 1] = static_cast<std::int16_t>(numbers[row]);
      }
      player.cards[card][13] = 0;
    }
    write_host_file(dir / player_file_name(k), write_player_game(player));
  }
  if (night == BigNight::Last) {
    write_host_file(dir / "Bingo.Win", winner_line("Player 1") + winner_line("Player 2") + winner_line("Player 3"));
  }
  if (night == BigNight::Countdown) write_host_file(dir / "Bingo.Win", winner_line("Player 7"));
  HighScoreTable table = fresh_high_scores();
  table.names[1] = "Ellen Price";
  table.scores[1] = 315;
  table.names[2] = "Marty Lamb";
  table.scores[2] = 120;
  write_host_file(dir / "Winners", write_high_scores(table));
  write_host_file(dir / "Bingo.CFG", bulletin_config());
}

inline constexpr BigNight kEveryBigNight[] = {BigNight::Calling, BigNight::Confirming, BigNight::Countdown,
                                              BigNight::Last, BigNight::FirstCalling};

}  // namespace bingo::reliability
