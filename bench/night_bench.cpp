// What one night costs on a full game (99 players of 5 cards each), through the headless
// console with EVENT (no pauses): a calling night and the game's last night. The game
// directory is prepared once per benchmark and put back before every iteration, outside
// the timed region.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "numdraw/night/night.h"
#include "numdraw/run_night.h"
#include "numdraw/start_up.h"
#include "platform/terminal/headless_console.h"
#include "support/scratch_dir.h"
#include "support/scratch_pc.h"

namespace {

using namespace bingo;

using Files = std::map<std::string, std::string>;

const std::string kConfig =
    "C:\\PCB\\PCBOARD.SYS\r\nBench Board\r\nPat\r\nSysop\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n5\r\n"
    "10\r\nN\r\n0\r\nN\r\n0\r\nBINGNEWS.TXT\r\nBINGNEWS.ANS\r\n";

// A scratch game directory, removed at the end of the benchmark.
class GameDirectory {
 public:
  explicit GameDirectory(Files files) : files_(std::move(files)) { restore(); }

  const std::filesystem::path& path() const { return dir_.path(); }
  void restore() const {
    for (const auto& [name, bytes] : files_) dir_.write(name, bytes);
  }

 private:
  bingo::testing::ScratchDir dir_;
  Files files_;
};

// 99 players of 5 cards; 40 numbers called so far; no bingo flagged.
Files full_game(bool last_night) {
  std::mt19937 rng(99);
  Files files;
  files["Bingo.CFG"] = kConfig;
  gamefiles::GameStats stats;
  stats.player_count = 99;
  stats.numbers_per_night = 5;
  stats.days_after_bingo = 3;
  stats.game_state = last_night ? gamefiles::game_state::kBingoConfirmed : gamefiles::game_state::kCalling;
  stats.days_since_bingo = last_night ? 3 : 0;
  stats.prize_percentage = 70;
  stats.cards_sold = 99 * 5;
  stats.card_price = 10;
  files["Bingo.000"] = gamefiles::write_game_stats(stats);

  std::vector<std::int16_t> balls(75);
  for (int i = 0; i < 75; ++i) balls[i] = static_cast<std::int16_t>(i + 1);
  std::shuffle(balls.begin(), balls.end(), rng);
  gamefiles::CalledNumbers called;
  called.count = 40;
  for (int i = 1; i <= 40; ++i) called.numbers[i] = balls[i - 1];
  files["Numbers.000"] = gamefiles::write_called_numbers(called);

  for (int k = 1; k <= 99; ++k) {
    gamefiles::PlayerGame player;
    player.name = "Player Number " + std::to_string(k);
    player.card_count = 5;
    player.has_bingo = last_night && k <= 3 ? gamefiles::player_flag::kYes : gamefiles::player_flag::kNo;
    player.bingo_confirmed = player.has_bingo;
    for (int card = 1; card <= 5; ++card) {
      for (int cell = 1; cell <= 25; ++cell) {
        player.cards[card][cell] = static_cast<std::int16_t>(((cell - 1) % 5) * 15 + 1 + rng() % 15);
      }
    }
    files[gamefiles::player_file_name(k)] = gamefiles::write_player_game(player);
  }
  if (last_night) files["Bingo.Win"] = "Player Number 1\r\nPlayer Number 2\r\nPlayer Number 3\r\n";
  files["Winners"] = gamefiles::fresh_high_score_file();
  return files;
}

void run_nights(benchmark::State& state, bool last_night) {
  GameDirectory game(full_game(last_night));
  // The drives as numdraw makes them with no settings, no printer, a clock that stands still.
  const bingo::testing::PcSetup setup{bingo::testing::drives_as_unset(), game.path().string(),
                                      bingo::testing::printers_nowhere(), platform::LocalTime{2024, 5, 1, 4, 30, 0, 0}};
  std::mt19937 seeds(7);
  for (auto _ : state) {
    state.PauseTiming();
    game.restore();
    platform::HeadlessConsole console;
    std::vector<float> values;
    for (int i = 0; i < 200; ++i) values.push_back(static_cast<float>(seeds() % 75) / 75.0f);
    platform::SequenceRandom random(std::move(values));
    bingo::testing::HostPc host(console, random, setup);
    state.ResumeTiming();

    numdraw::Night night(host.pc);
    numdraw::take_command_tail(night.settings, "BINGO.CFG EVENT");
    int status = numdraw::run_night(night);
    benchmark::DoNotOptimize(status);
    state.PauseTiming();
    // A calling night keeps the game; the last night clears it away.
    bool game_left = std::filesystem::exists(game.path() / "Bingo.000");
    state.ResumeTiming();
    if (status != numdraw::exit_status::kRan || game_left == last_night) {
      state.SkipWithError("the night did not run as the game files say");
      break;
    }
  }
}

void calling_night(benchmark::State& state) { run_nights(state, false); }
void last_night(benchmark::State& state) { run_nights(state, true); }

BENCHMARK(calling_night)->Unit(benchmark::kMillisecond);
BENCHMARK(last_night)->Unit(benchmark::kMillisecond);

}  // namespace
