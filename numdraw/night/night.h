#pragma once
// The night room of numdraw, under every other: the context one run shares (this file),
// with the transcript it tells (transcript.h) and the bulletins' ANSI sequences it builds
// once (ansi.h). Used by every room of numdraw; it includes none of them.
//
// Everything one night's run shares, by what it is: the PC and what the night draws with;
// how it was asked to run (NightSettings); the game files as read (NightFiles); what the
// night decided and plans to write (NightDecisions); where the console stands
// (ConsoleState); and how the night ended (the transcript and the exit status). Every
// step of the night receives this context and nothing else.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dossvc/screen.h"
#include "gamefiles/records.h"
#include "numdraw/night/ansi.h"
#include "numdraw/night/transcript.h"
#include "platform/files/file_transaction.h"
#include "platform/pc.h"
#include "platform/terminal/text_output.h"
#include "winkit/window_kit.h"

namespace bingo::numdraw {

// What the program tells the shell at its end.
namespace exit_status {
inline constexpr int kRan = 0;           // the night ran as the game files say
inline constexpr int kFileTrouble = 1;   // a damaged or missing file or a failed write
inline constexpr int kCommandLine = 2;   // no configuration file named, or none to open
inline constexpr int kLocked = 3;        // another run holds the game directory: nothing written
inline constexpr int kOutputLost = 4;    // the run's answer could not be written to standard output
}  // namespace exit_status

// Whether the night goes on after a step, or jumps to the end screen.
enum class StepResult : std::uint8_t { GoOn, EndNight };

// What kind of night this turned out to be, as the steps decided it.
enum class NightKind : std::uint8_t {
  Undecided,       // stopped before the kind was known (a damaged file, the lock)
  NoGame,          // no Bingo.000
  OnePlayer,
  Waiting,         // the calling countdown still runs
  Calling,         // numbers were called
  AllCalled,       // all 75 numbers were already called
  BingoCountdown,  // a bingo is confirmed: the countdown to the last night
  LastNight,       // the winners were paid and the game reset
  AlreadyRun,      // tonight's night was an interrupted one, now finished
  Discarded,       // asked to, the run threw an interrupted night away and played none
};

// What a run was asked to do, by the options of its command line: one of these.
enum class RunMode : std::uint8_t {
  Night,    // tonight's night
  Check,    // --check: read and check the files and tell what tonight would do
  Recover,  // --recover: only finish or throw away what an interrupted run left, as at boot
  Discard,  // --discard-interrupted: throw an interrupted night away and play none
  Undo,     // --undo: take back the last night
};

// How the night was asked to run: its command line and configuration.
struct NightSettings {
  RunMode mode = RunMode::Night;
  // An undo that only tells what it would restore (--check beside --undo).
  bool undo_check = false;
  // What the start-up does with an interrupted night: finishes it, or throws it away,
  // every file it put in place put back from what it kept (a discard, and
  // --discard-interrupted beside --recover or --undo; a check deals with none).
  platform::RecoveryMode interrupted_night = platform::RecoveryMode::Finish;
  std::int16_t pause_seconds = 0;
  std::string config_name;
  // The account the run reads and writes as (the one root's run became), which a refusal
  // names: "access denied" alone does not say for whom.
  std::string account;
  std::string text_bulletin_path;  // trimmed, upper case
  std::string ansi_bulletin_path;  // as read
  bool no_bulletins = true;
  // How long a night waits for another run to let go of the game directory.
  std::chrono::milliseconds lock_wait{5000};
  // The state directory where a night keeps what it replaces, for `numdraw --undo`; both
  // empty keeps nothing, `keep_trouble` alone says why no such place was found.
  std::string keep_root;
  std::string keep_trouble;
};

// A check, of a night or of an undo: it only reads and tells, writes nothing, prints
// nothing, takes no lock and finishes no interrupted run.
inline bool is_check(const NightSettings& settings) {
  return settings.mode == RunMode::Check || (settings.mode == RunMode::Undo && settings.undo_check);
}

// What the game files held, read and checked before the night's first write (by the
// game gate and check_night_files), and left as read: what the steps make of them lives
// in NightDecisions.
struct NightFiles {
  // Numbers.000: the earlier numbers, as read before the draw.
  gamefiles::CalledNumbers called;
  bool numbers_present = false;
  // The players (entries 1 to player_count) and the bytes their files held.
  std::array<gamefiles::PlayerGame, gamefiles::kMaxPlayers + 1> players{};
  std::array<std::string, gamefiles::kMaxPlayers + 1> player_files{};
  // On the last night: the winners of Bingo.Win.
  gamefiles::WinnerList winners;
  // "Winners"; present tells whether the file could be read.
  gamefiles::HighScoreTable high_scores;
  bool high_scores_present = false;
  // The host names of the game directory's game files, high scores and bulletins, as
  // listed under the lock just before the night planned its writes.
  std::optional<std::vector<std::string>> night_file_names;
};

// What the night decided: its kind, the draw, the confirmations, the prize, and every
// write it plans.
struct NightDecisions {
  NightKind kind = NightKind::Undecided;
  std::vector<std::string> confirmed_tonight;
  // On a night that confirms bingos: Bingo.Win as it stands with tonight's additions, as
  // names and as the bytes the night will write.
  gamefiles::WinnerList listed_winners;
  std::string winner_list_bytes;
  // After the draw: the count of Numbers.000 and each number's text (" 7"), entries 1 to 75.
  std::int16_t called_count = 0;
  std::array<std::string, gamefiles::kBingoNumbers + 1> called_texts{};
  // The last night's winners and their prize; 0 and 0 on every other night.
  std::int16_t winner_count = 0;
  float prize_per_winner = 0.0f;
  // "Winners" as tonight writes it: the table as read, or a fresh one, with the last
  // night's winners merged in.
  gamefiles::HighScoreTable high_scores;
  // Everything tonight writes and deletes, made as one when the steps are done. A file
  // that could not be planned (its name leads nowhere) keeps the night from writing
  // anything.
  std::optional<platform::FileTransaction> file_transaction;
  bool plan_refused = false;
  // A game file that could not be read (also one read before and gone at a second look)
  // keeps the night from writing anything, what the steps before planned included.
  bool read_refused = false;
  // What the commit came to.
  enum class Commit : std::uint8_t {
    NotMade,         // no commit: a check, a night stopped at a step, nothing to write
    NothingWritten,  // it failed before anything was written, or all it wrote was put back
    Changed,         // another program wrote a file the night read: nothing written, the night starts over
    Recorded,        // committed, but not all in place: the next run puts the rest there
    InPlace,         // every file is in place
  };
  Commit commit = Commit::NotMade;
  // Commit::Changed: the file the other program wrote.
  std::string changed_file;
};

// Where the console stands: the printer it prints on and the next rows of its lists.
struct ConsoleState {
  std::int16_t printer_count = 0;
  std::int16_t printer_port = 0;
  std::int16_t players_row = 7;
  std::int16_t winners_row = 7;
};

struct Night {
  explicit Night(platform::Pc& pc_ref)
      : pc(pc_ref), screen(pc_ref.console), kit(screen), text(pc_ref.console.video()) {}
  Night(const Night&) = delete;
  Night& operator=(const Night&) = delete;

  // The PC, and what the night draws with.
  platform::Pc& pc;
  dossvc::Screen screen;
  winkit::WindowKit kit;
  // The teletype output the player and winner lists write with.
  platform::TextOutput text;
  AnsiSequences ansi;

  NightSettings settings;
  // The game's statistics: Bingo.000 as read, then as tonight leaves them.
  gamefiles::GameStats stats;
  NightFiles read;
  NightDecisions decided;
  ConsoleState console_state;

  // What the run found of an interrupted night, and did with it.
  platform::RecoveryOutcome recovered;

  // How the night ended.
  Transcript transcript;
  int exit_status = exit_status::kRan;
};

}  // namespace bingo::numdraw
