/*
 * Ends a run and settles its exit status, skipping whatever its RunEnd leaves unset. Journal
 * removal comes last, yet before the status is returned, so its failure still counts.
 */
#include "numdraw/finish.h"

#include <string>

#include "numdraw/console/console_screens.h"
#include "numdraw/keeping/night_files.h"

namespace bingo::numdraw {

int finish_run(Night& night, const RunEnd& end) {
  if (end.end_screen) show_end_screen(night);
  if (end.tell_end) end.tell_end(night);
  std::optional<platform::FileTransaction>* transaction = end.transaction;
  // A null pointer and an empty optional both count as error 0: nothing to remove.
  if (std::int16_t error = transaction && *transaction ? (*transaction)->remove_journal() : 0; error != 0) {
    night.exit_status = exit_status::kFileTrouble;
    night.transcript.add_problem("Problem", "Could not remove " + std::string(end.journal_name) + ": " +
                                                error_words(error) + "; the next run removes it.");
  }
  return night.exit_status;
}

// Only kRan gives way: kFileTrouble stays kFileTrouble even when the answer is lost.
int answered_status(int status, bool answer_written) {
  return !answer_written && status == exit_status::kRan ? exit_status::kOutputLost : status;
}

}  // namespace bingo::numdraw
