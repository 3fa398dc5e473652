/*
 * Words a run's opening and closing lines from the state in Night, which it only reads. The header
 * needs just the settings and the clock, so it can be made before any work; the closing lines need
 * the final exit status, decisions, statistics and transcript. The exit status chooses the wording
 * first, then, for file trouble, how far the commit got, and last the kind of night. A check takes
 * the same path but speaks of what would happen.
 */
#include "numdraw/night_report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "numdraw/keeping/night_files.h"
#include "numdraw/night/transcript.h"
#include "numdraw/steps/number_forms.h"
#include "platform/files/shown_text.h"

namespace bingo::numdraw {

namespace {

// Names are converted from code page 437 one at a time as they are joined; an empty vector gives
// an empty string.
std::string names_list(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + cp437_to_display(name);
  return list;
}

// Only exactly 1 takes the singular, so 0 gives "0 players".
std::string count_of(long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Tonight's numbers under their letters: "I-18 G-57".
std::string tonights_numbers(const Night& night) {
  std::string numbers;
  // Both limits matter: with 5 numbers a night but only 3 called, the loop stops after entry 3.
  // Entries are counted from 1.
  for (int i = 1; i <= night.stats.numbers_per_night && i <= night.decided.called_count; ++i) {
    const long value = std::strtol(night.decided.called_texts[i].c_str(), nullptr, 10);
    numbers += (numbers.empty() ? "" : " ") + letter_tag(value) + std::to_string(value);
  }
  return numbers;
}

// Two decimals are always shown, so 12.5 becomes "12.50". The size passed to snprintf cuts off a
// longer text instead of letting it overrun the buffer.
std::string money(float amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(amount));
  return text;
}

std::string what_happened(const Night& night) {
  // A check makes the same decisions but writes nothing, so this flag turns the sentences below
  // from "was" into "would be".
  const bool would = is_check(night.settings);
  const std::string players = count_of(night.stats.player_count, "player", "players");
  switch (night.decided.kind) {
    case NightKind::Undecided: return "stopped before its work";
    case NightKind::NoGame: return "no game";
    case NightKind::OnePlayer: return "only one player, no numbers called";
    case NightKind::Waiting:
      return "cards on sale, " + std::to_string(night.stats.days_before_calling) + " day(s) before the calling";
    case NightKind::AllCalled: return "all 75 numbers are called; " + players;
    case NightKind::Calling:
      if (would) return "calling night; " + count_of(night.stats.numbers_per_night, "number", "numbers") +
                        " would be called; " + players;
      return "calling night; numbers " + tonights_numbers(night) + "; " + players;
    case NightKind::BingoCountdown: {
      // The same sum as the countdown step shows on screen, taken after that step has raised
      // days_since_bingo. With 7 days allowed and 3 gone, 7 - 3 + 1 gives 5; the two places must
      // stay alike or the summary contradicts the transcript.
      std::string text = "bingo countdown, " +
                         std::to_string(night.stats.days_after_bingo - night.stats.days_since_bingo + 1) +
                         " day(s) before the game ends; ";
      if (night.decided.confirmed_tonight.empty()) return text + "no bingo confirmed tonight; " + players;
      return text + count_of(static_cast<long>(night.decided.confirmed_tonight.size()), "bingo", "bingos") +
             (would ? " would be confirmed: " : " confirmed: ") + names_list(night.decided.confirmed_tonight) + "; " + players;
    }
    case NightKind::LastNight: {
      std::vector<std::string> winners;
      // The winner list counts from 1 up to and including count; copying it into a vector lets the
      // empty test, the count and the list of names share one source.
      for (int i = 1; i <= night.read.winners.count; ++i) winners.push_back(night.read.winners.names[i]);
      if (winners.empty()) return would ? "last night; no winner to pay; the game would be reset"
                                        : "last night; no winner to pay; the game was reset";
      return "last night; " + count_of(static_cast<long>(winners.size()), "winner", "winners") +
             (would ? " would be paid $" : " paid $") + money(night.decided.prize_per_winner) + " each: " +
             names_list(winners) + (would ? "; the game would be reset" : "; the game was reset");
    }
    case NightKind::AlreadyRun: return "tonight's interrupted run was completed";
    case NightKind::Discarded: return "no night played; an interrupted run, if one waited, was thrown away";
  }
  return "";
}

// What a recovery alone (--recover) came to.
std::string what_was_recovered(const Night& night) {
  using Kind = platform::RecoveryOutcome::Kind;
  // These two statuses are tested before the recovery outcome, because the outcome alone cannot
  // tell that the run was refused.
  if (night.exit_status == exit_status::kCommandLine) return "not run: the command line was wrong";
  if (night.exit_status == exit_status::kLocked) return "not run: another run holds the game directory";
  switch (night.recovered.kind) {
    case Kind::None:
      // None has two meanings: with a good exit status nothing was waiting, with any other the
      // directory could not be locked.
      return night.exit_status == exit_status::kRan ? "no interrupted run was waiting" : "the game directory could not be locked";
    case Kind::Completed: return "the interrupted run of " + night.recovered.date + " was completed";
    case Kind::Discarded: return "an interrupted run that had written nothing was thrown away";
    case Kind::RolledBack: return "the interrupted run of " + night.recovered.date + " was rolled back";
    case Kind::Refused:
    case Kind::Changed:
    case Kind::TemporaryLost:
    case Kind::Failed: return "the interrupted run could not be finished";
  }
  return "";
}

// A problem's text as a part of the summing-up line: without its full stop.
std::string clause(std::string_view text) {
  while (!text.empty() && (text.back() == '.' || text.back() == ' ')) text.remove_suffix(1);
  return std::string(text);
}

std::string first_problem(const Night& night) {
  // The earliest problem is quoted, not the latest; with none recorded, front() would be
  // undefined, so the reader is sent to the transcript instead.
  return night.transcript.problems().empty() ? std::string("see the lines above") : clause(night.transcript.problems().front());
}

// The step the night had come to: the last one it showed.
std::string last_step(const Night& night) {
  const std::vector<std::string>& lines = night.transcript.lines();
  // Searched from the end, since later lines may be problems or players rather than steps. The 6
  // is the length of "Step: ", which is dropped before the rest is quoted.
  for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
    if (line->starts_with("Step: ")) return "\"" + line->substr(6) + "\"";
  }
  return "the start";
}

// What the command line lacked: a configuration file's name, or a file of that name that
// can be opened here.
std::string not_run(const Night& night) {
  if (night.settings.config_name.empty()) return "not run: no configuration file was named on the command line";
  std::string why = first_problem(night);
  // Keeps only the reason after the last ": ", so "Could not open X: file not found" gives "file
  // not found". Searching from the right keeps an earlier colon from cutting the text too soon;
  // without a separator the whole text stays.
  const std::size_t colon = why.rfind(": ");
  if (colon != std::string::npos) why = why.substr(colon + 2);
  return "not run: the configuration file " + cp437_to_display(night.settings.config_name) +
         " could not be opened here (" + why + ")";
}

// A night that ended with status 1 says first whether anything of it was written.
std::string trouble(const Night& night) {
  using Commit = NightDecisions::Commit;
  if (is_check(night.settings)) return "the night would stop at " + last_step(night) + ": " + first_problem(night);
  // Only a commit in place leaves the switch: such a night did its work despite status 1, so it is
  // described like a good one. A recorded night is described too, after a warning that some files
  // are not yet in place.
  switch (night.decided.commit) {
    case Commit::NotMade:
      // A refused plan also leaves the commit unmade, but the trouble lay in the files to be
      // written, so no step is named.
      if (night.decided.plan_refused) return "not written: stopped while writing its files: " + first_problem(night);
      return "not written: stopped at " + last_step(night) + ": " + first_problem(night);
    case Commit::NothingWritten:
    case Commit::Changed: return "not written: stopped while writing its files: " + first_problem(night);
    case Commit::Recorded: return "recorded, not all in place (the next run puts the rest there): " + what_happened(night);
    case Commit::InPlace: break;
  }
  return what_happened(night);
}

std::string summing_up(const Night& night) {
  switch (night.exit_status) {
    case exit_status::kCommandLine: return not_run(night);
    case exit_status::kLocked: return "not run: another run holds the game directory";
    case exit_status::kFileTrouble: return trouble(night);
    default: return what_happened(night);
  }
}

// The host files behind the news bulletins' DOS paths, each once (both lines may name one).
std::vector<std::string> news_files(const Night& night) {
  std::vector<std::string> files;
  // The text bulletin comes first, and the search below keeps that order while dropping a repeat.
  for (const std::string* name : {&night.settings.text_bulletin_path, &night.settings.ansi_bulletin_path}) {
    // A host path may hold any byte the door put in a directory's name.
    std::string path = platform::shown_host_text(replacement_host_path(night, *name));
    // Without a host path to show, the DOS path from the settings stands in, so the line still
    // names a file.
    if (path.empty()) path = cp437_to_display(*name);
    if (std::find(files.begin(), files.end(), path) == files.end()) files.push_back(path);
  }
  return files;
}

// The news bulletins are written on a calling night and on the last night, when the
// configuration wants them and the night's files went in place.
bool news_written(const Night& night) {
  if (night.settings.no_bulletins) return false;
  if (night.decided.kind != NightKind::Calling && night.decided.kind != NightKind::LastNight) return false;
  // A check commits nothing, so its exit status decides whether the bulletins would have been
  // written.
  if (is_check(night.settings)) return night.exit_status == exit_status::kRan;
  return night.decided.commit == NightDecisions::Commit::InPlace;
}

}  // namespace

std::string run_header(const Night& night, std::string_view version, std::string_view directory) {
  // The clock is read once, so the date and time cannot fall on different sides of midnight.
  const platform::LocalTime now = night.pc.clock.now();
  std::string line = "Run: numdraw " + std::string(version) + " on " + date_text(now) + " at " + time_text(now) +
                     " in " + platform::shown_host_text(directory) + " with " + cp437_to_display(night.settings.config_name);
  if (is_check(night.settings)) line += " (a check: nothing is written)";
  if (night.settings.mode == RunMode::Recover) line += " (a recovery: no night is played)";
  if (night.settings.pause_seconds != 0) {
    line += "; the night pauses " + std::to_string(night.settings.pause_seconds) +
            " s a step and 1 s a player (add EVENT to the command line to run without pauses)";
  }
  if (night.settings.mode == RunMode::Undo) line += "; taking back the last night";
  return line;
}

std::string night_summary(const Night& night) {
  // A recovery plays no night, so it is worded from the recovery outcome rather than the night's
  // decisions.
  if (night.settings.mode == RunMode::Recover) {
    return "Recovery: " + what_was_recovered(night) + "; exit status " + std::to_string(night.exit_status);
  }
  return std::string(is_check(night.settings) ? "Check: " : "Night: ") + summing_up(night) + "; exit status " +
         std::to_string(night.exit_status);
}

std::string news_line(const Night& night) {
  // The empty string is a signal to closing_lines, which then adds no line at all.
  if (!news_written(night)) return "";
  const std::vector<std::string> files = news_files(night);
  std::string line = is_check(night.settings) ? "News: the bulletins would be written to " : "News: the bulletins were written to ";
  for (std::size_t i = 0; i < files.size(); ++i) line += (i == 0 ? "" : " and ") + files[i];
  return line;
}

std::vector<std::string> closing_lines(const Night& night) {
  std::vector<std::string> lines;
  if (std::string news = news_line(night); !news.empty()) lines.push_back(std::move(news));
  // The summary is added whatever happened and stays last, so the closing lines are never empty.
  lines.push_back(night_summary(night));
  return lines;
}

}  // namespace bingo::numdraw
