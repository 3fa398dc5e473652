/*
 * Carries a night's reads and writes between the steps and its file transaction. Reads go to the
 * files at once and are noted in the transaction; replacements and deletions are only planned
 * there, and commit_night carries them out together at the end. Refusals met on the way are kept
 * as flags in night.decided, and commit_night looks at them before it lets anything be written.
 * The rest turns error codes into words for the sysop and sets the exit status.
 */
#include "numdraw/keeping/night_files.h"

#include "dossvc/queries.h"
#include "numdraw/console/console.h"
#include "platform/files/dos_error_text.h"
#include "platform/files/file_status.h"
#include "platform/files/replacement_files.h"
#include "platform/files/shown_text.h"

namespace bingo::numdraw {

namespace {

using Stage = platform::FileTransaction::Outcome::Stage;

// The host's cause where DOS's code hides it (a directory where the file should be), and
// the account a refusal was for.
std::string host_words(Night& night, std::string_view name, std::int16_t error) {
  std::string path;
  if (night.pc.files.host_path(name, path) != 0) path.clear();
  const std::string words = platform::host_error_phrase(error, path);
  // When the host has nothing to add to DOS's phrase, the refusal wording is used instead, which
  // can name the account; a more telling host phrase stands alone.
  return words == error_words(error) ? refusal_words(night, error) : words;
}

// A DOS path (a drive, a directory) with the host file it leads to beside it: C: is "/"
// unless the board maps it, which the sysop must see to mend it.
std::string named_with_host_path(Night& night, std::string_view name) {
  // A colon or backslash marks a name with a drive or directory in it. A plain "Bingo.000" has
  // neither and is shown as it is.
  const bool dos_path = name.find_first_of(":\\") != std::string_view::npos;
  const std::string path = dos_path ? night.pc.files.shown_host_path(name) : "";
  if (path.empty()) return std::string(name);
  return std::string(name) + " (" + platform::shown_host_text(path) + ")";
}

void report_write_failure(Night& night, std::string_view verb, std::string_view name, std::int16_t error) {
  night.exit_status = exit_status::kFileTrouble;
  show_problem(night, "Could not " + std::string(verb) + " " + named_with_host_path(night, name) + ": " +
                          host_words(night, name, error));
}

bool planned(Night& night, std::string_view verb, std::string_view name, std::int16_t error) {
  if (error == 0) return true;
  // Remembered beyond the message: one refused step makes commit_night write nothing at all, so a
  // night is never put in place with a part missing.
  night.decided.plan_refused = true;
  report_write_failure(night, verb, name, error);
  return false;
}

}  // namespace

std::string error_words(std::int16_t error) { return platform::dos_error_phrase(error); }

std::string refusal_words(const Night& night, std::int16_t error) {
  std::string words = error_words(error);
  // Errors travel as negated DOS codes with 0 for success, hence the minus sign here and in the
  // other comparisons.
  if (error == -platform::dos_error::kAccessDenied && !night.settings.account.empty()) {
    words += " to the account " + platform::shown_host_text(night.settings.account);
  }
  return words;
}

std::int16_t read_night_file(Night& night, std::string_view name, std::string& bytes) {
  std::optional<platform::FileTransaction>& transaction = night.decided.file_transaction;
  std::string host_path;
  // The host path is asked for only while a transaction is open, as it serves just the note below.
  const std::int16_t error = night.pc.files.read_file(name, bytes, kMostGameFileBytes, transaction ? &host_path : nullptr);
  // What the night read, for its commit to prove that the door has not written it since.
  if (transaction && error == 0) transaction->note_read_at(host_path, name, bytes);
  // Absence is noted too, with no bytes, so a file that was missing when the night looked is on
  // record as missing. Other errors leave no note.
  if (transaction && error == -platform::dos_error::kFileNotFound) transaction->note_read(name, nullptr);
  return error;
}

std::string replacement_host_path(const Night& night, std::string_view name) {
  std::string path;
  bool exists = false;
  platform::ReplacementTarget target;
  // An empty answer means the name leads to no usable target. Callers that compare paths, such as
  // the journal's permission check, then find no match for a real path.
  if (night.pc.files.file_path(name, path, exists) != 0 || platform::replacement_target(path, target) != 0) return "";
  return target.path;
}

std::int16_t night_file_open_error(Night& night, std::string_view name) {
  // The DOS call gets the name with a closing NUL, which a string_view doesn't promise, so a copy
  // is made to carry it.
  std::string name_with_nul(name);
  name_with_nul.push_back('\0');
  return dossvc::file_open_error(night.pc.files, name_with_nul);
}

Found read_game_file(Night& night, std::string_view name, std::string& bytes) {
  const std::int16_t error = read_night_file(night, name, bytes);
  if (error == 0) return Found::Yes;
  // A missing file is an ordinary answer and is left to the caller without a message; any other
  // error is reported and marks the night's reads as refused.
  if (error == -platform::dos_error::kFileNotFound) return Found::No;
  report_unreadable_file(night, name, error);
  return Found::Refused;
}

void report_unreadable_file(Night& night, std::string_view name, std::int16_t error) {
  std::string why = host_words(night, name, error);
  // For a file that is too large, its real size and the limit say more than the error's phrase,
  // which stays in use if the size can't be had.
  if (error == -platform::dos_error::kFileTooLarge) {
    std::string path;
    const platform::FileStatus status = night.pc.files.host_path(name, path) == 0
                                            ? platform::file_status(path, platform::Links::Follow)
                                            : platform::FileStatus{};
    if (status.exists) {
      why = std::to_string(status.size) + " bytes, more than the " + std::to_string(kMostGameFileBytes) +
            " such a file can hold";
    }
  }
  night.exit_status = exit_status::kFileTrouble;
  // Stops commit_night from writing anything planned, since the plans may rest on a file that
  // could not be read.
  night.decided.read_refused = true;
  show_problem(night, std::string(name) + " cannot be read: " + why + ".");
}

// The transaction must already be open here and in plan_deletion: both use it without a test.
// False means the step was refused and has been reported.
bool plan_replacement(Night& night, std::string_view name, std::string bytes) {
  return planned(night, "write", name, night.decided.file_transaction->replace(name, std::move(bytes)));
}

bool plan_deletion(Night& night, std::string_view name) {
  return planned(night, "delete", name, night.decided.file_transaction->remove(name));
}

void commit_night(Night& night) {
  using Commit = NightDecisions::Commit;
  // Asked before the commit, so the answer is about what was planned and not about what the commit
  // leaves behind.
  const bool anything = !night.decided.file_transaction->empty();
  // A refused plan stops the night even if nothing else was planned; a refused read does so only
  // when there is something to write.
  if (night.decided.plan_refused || (night.decided.read_refused && anything)) {
    show_problem(night, "Nothing of tonight's run was written.");
    return;
  }
  const platform::FileTransaction::Outcome outcome = night.decided.file_transaction->commit();
  // With nothing planned, night.decided.commit keeps the value it had, so an empty commit isn't
  // recorded as a night put in place.
  if (anything) {
    switch (outcome.stage) {
      case Stage::InPlace: night.decided.commit = Commit::InPlace; break;
      case Stage::NothingWritten:
      case Stage::RolledBack: night.decided.commit = Commit::NothingWritten; break;
      case Stage::Changed: night.decided.commit = Commit::Changed; break;
      case Stage::Recorded: night.decided.commit = Commit::Recorded; break;
    }
  }
  night.decided.changed_file = outcome.stage == Stage::Changed ? outcome.name : std::string();
  // Changed returns without a message: the commit value and changed_file carry the news to the
  // caller.
  if (outcome.stage == Stage::InPlace || outcome.stage == Stage::Changed) return;
  report_write_failure(night, "write", outcome.name, outcome.error);
  if (outcome.stage == Stage::NothingWritten) {
    show_problem(night, "Nothing of tonight's run was written.");
  } else if (outcome.stage == Stage::RolledBack) {
    show_problem(night, "Nothing of tonight's run was written: every file it had put in place was put back.");
  } else {
    // Only Recorded is left here. The plan is safely in the journal, so unlike the two cases above
    // this night isn't lost, and recover_interrupted_night takes it up at the next start.
    show_problem(night, "Tonight's run is recorded: the next run puts the rest in place.");
  }
}

// Only reports and sets the exit status: unlike report_unreadable_file it leaves read_refused
// alone, so by itself it doesn't hold back the commit.
void report_damaged_file(Night& night, std::string_view name, const gamefiles::ReadStatus& status) {
  night.exit_status = exit_status::kFileTrouble;
  show_problem(night, std::string(name) + " " + status.reason + ".");
}

void report_missing_file(Night& night, std::string_view name, std::string_view why) {
  night.exit_status = exit_status::kFileTrouble;
  show_problem(night, std::string(name) + " " + std::string(why) + ".");
}

}  // namespace bingo::numdraw
