/*
 * Runs the night program and the configuration editor in-process, on a headless console over a
 * scratch directory, and returns copies of the screens they drew. FrameRecorder taps the console:
 * present() fills frames, which night_frames() hands back, while next_input() fills key_waits,
 * from which editor_frames() picks screens by position. The game's cards, the random values and
 * the keys are all fixed here, so the benchmarks have the same input from run to run. A failed
 * check sets error, which callers must read first because the screens may then be incomplete.
 */
#include "frames/program_frames.h"

#include <filesystem>
#include <random>

#include "cfgedit/editor.h"
#include "cfgedit/program.h"
#include "gamefiles/called_numbers_file.h"
#include "gamefiles/game_stats_file.h"
#include "gamefiles/high_score_file.h"
#include "gamefiles/player_file.h"
#include "numdraw/night/night.h"
#include "numdraw/run_night.h"
#include "numdraw/start_up.h"
#include "platform/clock.h"
#include "platform/terminal/headless_console.h"
#include "platform/random_source.h"
#include "support/scratch_dir.h"
#include "support/scratch_pc.h"

namespace bingo::bench {

namespace {

namespace fs = std::filesystem;
using platform::Key;
using platform::VideoMemory;

using bingo::testing::ScratchDir;

// A scratch directory as drive C's root and the current directory, no printer, and a clock
// that stands where the programs' screens were taken.
bingo::testing::PcSetup scratch_setup(const ScratchDir& dir, platform::LocalTime time) {
  return {bingo::testing::drive_c_at(dir.str()), dir.str(), bingo::testing::printers_nowhere(), time};
}

// The headless console that keeps every screen a terminal would be sent, and the
// screen as it stood at each key wait.
class FrameRecorder : public platform::HeadlessConsole {
 public:
  std::vector<VideoMemory> frames;
  std::vector<VideoMemory> key_waits;
  void present() override {
    HeadlessConsole::present();
    // A screen equal to the last one kept is dropped, so neighbouring frames always differ. One
    // that comes back later, as in A, B, A, is kept again.
    if (frames.empty() || !(frames.back() == video())) frames.push_back(video());
  }

 protected:
  platform::Input next_input() override {
    // Taken before the base class hands over a key, so the entry at index n shows the screen after
    // n keys. The wait that finds no key left is recorded too.
    key_waits.push_back(video());
    return HeadlessConsole::next_input();
  }
};

// The fixed seed gives the same cards each time. The player count 10 and card count 3 appear both
// in the stats and in the loops below, and must change together.
void write_calling_night(const ScratchDir& game) {
  std::mt19937 rng(18);
  game.write("Bingo.CFG",
             "C:\\PCB\\PCBOARD.SYS\r\nBench Board\r\nPat\r\nSysop\r\n000\r\n999\r\n5\r\n70\r\n3\r\n3\r\n5\r\n"
             "10\r\nN\r\n0\r\nN\r\n0\r\nBINGNEWS.TXT\r\nBINGNEWS.ANS\r\n");
  gamefiles::GameStats stats;
  stats.player_count = 10;
  stats.numbers_per_night = 5;
  stats.days_after_bingo = 3;
  stats.game_state = gamefiles::game_state::kCalling;
  stats.prize_percentage = 70;
  stats.cards_sold = 10 * 3;
  stats.card_price = 10;
  game.write("Bingo.000", gamefiles::write_game_stats(stats));
  gamefiles::CalledNumbers called;
  called.count = 20;
  // Slots count from 1: the called numbers are 3, 6, 9 and so on up to 60.
  for (int i = 1; i <= 20; ++i) called.numbers[i] = static_cast<std::int16_t>(i * 3);
  game.write("Numbers.000", gamefiles::write_called_numbers(called));
  for (int k = 1; k <= 10; ++k) {
    gamefiles::PlayerGame player;
    player.name = "Player Number " + std::to_string(k);
    player.card_count = 3;
    for (int card = 1; card <= 3; ++card) {
      for (int cell = 1; cell <= 25; ++cell) {
        // The column is (cell - 1) % 5 and sets the range: cell 1 draws from 1 to 15, cell 25 from
        // 61 to 75. A number may repeat within a column.
        player.cards[card][cell] = static_cast<std::int16_t>(((cell - 1) % 5) * 15 + 1 + rng() % 15);
      }
    }
    game.write(gamefiles::player_file_name(k), gamefiles::write_player_game(player));
  }
  game.write("Winners", gamefiles::fresh_high_score_file());
}

// Searches row by row, so text that wraps onto the next row is not found.
bool shows(const VideoMemory& video, const std::string& text) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (video.row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace

NightFrames night_frames() {
  NightFrames result;
  ScratchDir game;
  write_calling_night(game);
  std::vector<float> values;
  // 37 and 75 share no factor, so the 50 values are all different, and each is below 1: 0, 37/75,
  // 74/75, 36/75 and so on.
  for (int i = 0; i < 50; ++i) values.push_back(static_cast<float>((i * 37) % 75) / 75.0f);
  platform::SequenceRandom random(std::move(values));
  FrameRecorder console;
  console.set_watched(true);  // a sysop at the console: the windows open as they do there
  bingo::testing::HostPc host(console, random, scratch_setup(game, platform::LocalTime{2024, 5, 1, 4, 30, 0, 0}));
  {
    numdraw::Night night(host.pc);
    numdraw::take_command_tail(night.settings, "BINGO.CFG");
    if (numdraw::run_night(night) != numdraw::exit_status::kRan) result.error = "the night did not run";
  }
  // Catches whatever the screen holds once the night object is gone; if nothing changed since the
  // last update, no frame is added.
  console.present();
  result.frames = std::move(console.frames);
  // An earlier error is kept rather than overwritten.
  if (result.error.empty() && result.frames.size() < 3) result.error = "the night showed too few screens";
  return result;
}

EditorFrames editor_frames(const std::string& data_directory) {
  EditorFrames result;
  ScratchDir dir;
  for (const char* name : {"bingo.MNU", "Bingo.Hlp"}) {
    std::error_code ec;
    // The error_code overload reports a failed copy through ec instead of throwing, so the caller
    // gets a readable reason.
    fs::copy_file(fs::path(data_directory) / name, dir.path() / name, ec);
    if (ec) {
      result.error = std::string("no ") + name + " in " + data_directory;
      return result;
    }
  }
  bingo::testing::ScreenPc<FrameRecorder> machine(scratch_setup(dir, platform::LocalTime{}));
  FrameRecorder& console = machine.console;
  console.set_watched(true);
  cfgedit::Editor editor(machine.pc, machine.screen, machine.kit, machine.block_files);

  const Key f1 = Key::extended(platform::scan::F1);
  const Key esc = Key::character(platform::ascii::Esc);
  const Key enter = Key::character(platform::ascii::Enter);
  const Key down = Key::extended(platform::scan::Down);
  const Key right = Key::extended(platform::scan::Right);
  // F1 on the bar, a line down, Esc; then First Time Configuration, F1 in its first
  // field, Esc, a character typed; then out through the menus.
  for (const Key& key : {f1, down, esc, down, right, enter, f1, esc, Key::character('X'), esc, esc, esc}) {
    console.feed(key);
  }
  try {
    cfgedit::run_cfgedit(editor, cfgedit::StartOptions{});
  } catch (const platform::HeadlessStop&) {
    // The key script ran out where the sysop would have gone on.
  }
  const std::vector<VideoMemory>& waits = console.key_waits;
  // The highest index read below is 9, so ten waits are the least that will do; the script feeds
  // twelve keys.
  if (waits.size() < 10) {
    result.error = "cfgedit waited for " + std::to_string(waits.size()) + " keys only";
    return result;
  }
  // Each index is the number of keys taken by then: 1 follows the first F1, 2 the line down, 6
  // Enter, 7 the second F1 and 9 the typed X. Adding or removing a key in the script shifts every
  // later index.
  result.menu = waits[0];
  result.overview = waits[1];
  result.scrolled = waits[2];
  result.form = waits[6];
  result.field_help = waits[7];
  result.typed = waits[9];
  // These checks catch a script that has drifted from the menus; the first that fails names the
  // error.
  if (!shows(result.overview, "Bingo") || result.overview == result.menu) {
    result.error = "F1 on the bar showed no help page";
  } else if (result.scrolled == result.overview) {
    result.error = "the help page did not scroll";
  } else if (!shows(result.form, "Bingo Configuration Editor")) {
    result.error = "the form did not open";
  } else if (!shows(result.field_help, "Line 1 of the .CFG file.")) {
    result.error = "F1 in the first field showed no help page";
  } else if (!(result.field_help == result.form) && result.typed == result.form) {
    result.error = "the typed character did not show";
  }
  return result;
}

}  // namespace bingo::bench
