/*
 * Binds the platform's journal recovery to the rules of a night: where the journal lies, which
 * files it may touch and what date it bears. recover_interrupted_night passes the journal's path,
 * the permission from night_may_touch and the mode from the settings to the platform, and returns
 * what came of it for tell_recovery to put into words. Stale temporaries are cleared separately,
 * once recovery is over.
 */
#include "numdraw/keeping/interrupted_night.h"

#include <cstdio>
#include <set>
#include <string>

#include "numdraw/keeping/night_file_names.h"
#include "numdraw/keeping/night_files.h"
#include "platform/host/host_path.h"
#include "platform/files/replacement_files.h"

namespace bingo::numdraw {

namespace {

using platform::JournalStep;
using platform::RecoveryOutcome;

// Deleting is allowed more narrowly than writing: Bingo.Bul in the game directory may be replaced
// but not deleted, and a news bulletin outside it may only be written, and only while bulletins
// are on.
bool may_write(const Night& night, const std::string& path, JournalStep::Kind kind) {
  if (kind == JournalStep::Kind::Delete) {
    return platform::parent_directory(path) == night.pc.files.host_directory() && is_reset_file_name(platform::leaf_name(path));
  }
  if (platform::parent_directory(path) == night.pc.files.host_directory() && is_night_file_name(platform::leaf_name(path))) return true;
  return !night.settings.no_bulletins && (path == replacement_host_path(night, night.settings.text_bulletin_path) ||
                                 path == replacement_host_path(night, night.settings.ansi_bulletin_path));
}

}  // namespace

std::string night_journal_path(const Night& night) {
  return platform::join_host_path(night.pc.files.host_directory(), kNightJournalName);
}

std::string shown_journal_date(const std::string& date) {
  // A date of another length, the empty one included, is passed through, so the cuts below stay
  // within the string. "2031-04-09" becomes "04-09-2031".
  if (date.size() != 10) return date;
  return date.substr(5, 2) + "-" + date.substr(8, 2) + "-" + date.substr(0, 4);
}

std::string journal_date(const platform::LocalTime& time) {
  char text[16];
  // The remainders cap the widths at 4, 2 and 2 digits, so the text is ten characters and fits the
  // buffer. Zero padding with the year first makes plain string order the order of dates, which
  // tell_recovery relies on.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", time.year % 10000, time.month % 100, time.day % 100);
  return text;
}

platform::MayTouch night_may_touch(const Night& night) {
  // Holds the night by reference: the night must outlive the returned function, and its settings
  // are read at each call.
  return [&night](const std::string& path, JournalStep::Kind kind) { return may_write(night, path, kind); };
}

RecoveryOutcome recover_interrupted_night(Night& night) {
  return platform::recover_transaction(night_journal_path(night), night_may_touch(night),
                                       night.settings.interrupted_night);
}

// A run killed while it replaced a file may have left its temporary beside it: in the
// game directory, or beside a news bulletin. Under the lock no run of ours writes one, so
// every temporary there is stale, whoever made it.
void remove_stale_temporaries(Night& night) {
  night.pc.files.remove_stale_temporaries();
  if (night.settings.no_bulletins) return;
  // A set, so that two bulletins in one directory have it swept once; the game directory, swept
  // already, is taken out below.
  std::set<std::string> directories;
  for (const std::string* name : {&night.settings.text_bulletin_path, &night.settings.ansi_bulletin_path}) {
    std::string directory;
    if (night.pc.files.directory_of(*name, directory) == 0) directories.insert(directory);
  }
  directories.erase(night.pc.files.host_directory());
  for (const std::string& directory : directories) platform::remove_stale_temporaries(directory);
}

}  // namespace bingo::numdraw
