#include "numdraw/night_report.h"

#include <cstdio>
#include <cstdlib>

#include "numdraw/number_forms.h"
#include "numdraw/transcript.h"

namespace bingo::numdraw {

namespace {

std::string names_list(const std::vector<std::string>& names) {
  std::string list;
  for (const std::string& name : names) list += (list.empty() ? "" : ", ") + cp437_to_display(name);
  return list;
}

std::string count_of(long count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// Tonight's numbers under their letters: "I-18 G-57".
std::string tonights_numbers(const Night& night) {
  std::string numbers;
  for (int i = 1; i <= night.stats.numbers_per_night && i <= night.decided.called_count; ++i) {
    const long value = std::strtol(night.decided.called_texts[i].c_str(), nullptr, 10);
    numbers += (numbers.empty() ? "" : " ") + letter_tag(value) + std::to_string(value);
  }
  return numbers;
}

std::string money(float amount) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(amount));
  return text;
}

std::string what_happened(const Night& night) {
  const bool would = night.settings.check_only;
  const std::string players = count_of(night.stats.player_count, "player", "players");
  switch (night.decided.kind) {
    case NightKind::Undecided:
      if (night.exit_status == exit_status::kCommandLine) return "not run: the command line was wrong";
      if (night.exit_status == exit_status::kLocked) return "not run: another run holds the game directory";
      return "stopped before its work";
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
      std::string text = "bingo countdown, " +
                         std::to_string(night.stats.days_after_bingo - night.stats.days_since_bingo + 1) +
                         " day(s) before the game ends; ";
      if (night.decided.confirmed_tonight.empty()) return text + "no bingo confirmed tonight; " + players;
      return text + count_of(static_cast<long>(night.decided.confirmed_tonight.size()), "bingo", "bingos") +
             (would ? " would be confirmed: " : " confirmed: ") + names_list(night.decided.confirmed_tonight) + "; " + players;
    }
    case NightKind::LastNight: {
      std::vector<std::string> winners;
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

}  // namespace

std::string run_header(const Night& night, std::string_view version, std::string_view directory) {
  const platform::LocalTime now = night.pc.clock.now();
  std::string line = "Run: numdraw " + std::string(version) + " on " + date_text(now) + " at " + time_text(now) +
                     " in " + std::string(directory) + " with " + cp437_to_display(night.settings.config_name);
  if (night.settings.check_only) line += " (a check: nothing is written)";
  if (night.settings.pause_seconds != 0) {
    line += "; the night pauses " + std::to_string(night.settings.pause_seconds) +
            " s a step and 1 s a player (add EVENT to the command line to run without pauses)";
  }
  return line;
}

std::string night_summary(const Night& night) {
  return std::string(night.settings.check_only ? "Check: " : "Night: ") + what_happened(night) +
         "; exit status " + std::to_string(night.exit_status);
}

}  // namespace bingo::numdraw
