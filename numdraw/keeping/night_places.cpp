#include "numdraw/keeping/night_places.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "dostext/ascii_upper.h"
#include "numdraw/console/console.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/keeping/night_file_names.h"
#include "numdraw/keeping/night_files.h"
#include "platform/files/directory_listing.h"
#include "platform/files/dos_names.h"
#include "platform/files/file_status.h"
#include "platform/host/host_path.h"
#include "platform/files/resolved_path.h"

namespace bingo::numdraw {

namespace {

using platform::resolved_path;

// The files of the game directory that the night reads or writes, with their inodes; 0
// or the negative DOS error of a directory that could not be listed.
using Entry = platform::ListedEntry;
std::int16_t night_entries(const Night& night, std::vector<Entry>& entries) {
  std::vector<Entry> listed;
  if (const std::int16_t error = platform::list_directory(night.pc.files.host_directory(), listed); error != 0) {
    return error;
  }
  for (Entry& entry : listed) {
    if (is_night_file_name(entry.name) || platform::dos_names_match(entry.name, night.settings.config_name)) {
      entries.push_back(std::move(entry));
    }
  }
  return 0;
}

// A host file as the night would write it: where a replacement lands (a symbolic link's
// target), and the file that is there now.
struct HostFile {
  std::string path;
  bool exists = false;
  platform::DeviceInode identity;
};

bool host_file(const Night& night, std::string_view name, HostFile& out) {
  out.path = replacement_host_path(night, name);
  if (out.path.empty()) return false;
  const platform::FileStatus status = platform::file_status(out.path, platform::Links::Follow);
  out.exists = status.exists;
  out.identity = status.identity;
  return true;
}

// One file, or one DOS name in one directory: two spellings of a name, there yet or not,
// would be two host files that DOS sees as one.
bool same_file(const HostFile& a, const HostFile& b) {
  if (a.exists && b.exists && a.identity == b.identity) return true;
  if (a.path == b.path) return true;
  return platform::dos_names_match(platform::leaf_name(a.path), platform::leaf_name(b.path)) &&
         resolved_path(platform::parent_directory(a.path)) == resolved_path(platform::parent_directory(b.path));
}

// What the bulletin would be written over, or "".
std::string clash_of(const Night& night, const std::vector<Entry>& entries, const HostFile& bulletin,
                     const HostFile& other, std::string_view other_line, const HostFile& config) {
  const std::string& game_directory = night.pc.files.host_directory();
  // A night file under any spelling, there yet or not (Bingo.Win before the first bingo).
  const std::string leaf = platform::leaf_name(bulletin.path);
  if (resolved_path(platform::parent_directory(bulletin.path)) == game_directory &&
      (is_night_file_name(leaf) || platform::dos_names_match(leaf, night.settings.config_name) ||
       platform::dos_names_match(leaf, kNightJournalName))) {
    return leaf;
  }
  if (same_file(bulletin, other)) return "the bulletin of " + std::string(other_line);
  // The same file reached another way: a hard link, or a drive of its own.
  const platform::FileStatus directory = platform::file_status(game_directory, platform::Links::Follow);
  if (bulletin.exists && directory.exists && directory.identity.device == bulletin.identity.device) {
    for (const Entry& entry : entries) {
      if (entry.inode == bulletin.identity.inode) return entry.name;
    }
  }
  if (!config.path.empty() && same_file(bulletin, config)) return night.settings.config_name;
  return "";
}

StepResult check_one_spelling(Night& night, const std::vector<Entry>& entries) {
  std::map<std::string, std::vector<std::string>> by_name;
  for (const Entry& entry : entries) by_name[dostext::ascii_upper(entry.name)].push_back(entry.name);
  for (auto& [name, spellings] : by_name) {
    if (spellings.size() < 2) continue;
    std::sort(spellings.begin(), spellings.end());
    std::string list;
    for (std::size_t i = 0; i < spellings.size(); ++i) {
      list += (i == 0 ? "" : i + 1 == spellings.size() ? " and " : ", ") + spellings[i];
    }
    night.exit_status = exit_status::kFileTrouble;
    show_problem(night, list + " are one DOS name: keep one of them.");
    return StepResult::EndNight;
  }
  return StepResult::GoOn;
}

StepResult check_bulletin_places(Night& night, const std::vector<Entry>& entries) {
  if (night.settings.no_bulletins) return StepResult::GoOn;
  HostFile text;
  HostFile ansi;
  // A bulletin that leads nowhere is told when the night plans it.
  if (!host_file(night, night.settings.text_bulletin_path, text) || !host_file(night, night.settings.ansi_bulletin_path, ansi)) {
    return StepResult::GoOn;
  }
  HostFile config;
  host_file(night, night.settings.config_name, config);
  const struct {
    const HostFile& bulletin;
    const HostFile& other;
    std::string_view line;
    std::string_view other_line;
    const std::string& name;
  } kBulletins[] = {
      {text, ansi, "line 17", "line 18", night.settings.text_bulletin_path},
      {ansi, text, "line 18", "line 17", night.settings.ansi_bulletin_path},
  };
  for (const auto& b : kBulletins) {
    const std::string clash = clash_of(night, entries, b.bulletin, b.other, b.other_line, config);
    if (clash.empty()) continue;
    night.exit_status = exit_status::kFileTrouble;
    show_problem(night, "The bulletin of configuration " + std::string(b.line) + ", " + b.name +
                            ", would be written over " + clash + ": nothing was written.");
    return StepResult::EndNight;
  }
  return StepResult::GoOn;
}

}  // namespace

StepResult check_night_places(Night& night) {
  std::vector<Entry> entries;
  // A listing that failed is no directory without two spellings of a game file.
  if (const std::int16_t error = night_entries(night, entries); error != 0) {
    night.exit_status = exit_status::kFileTrouble;
    show_problem(night, "The game directory " + night.pc.files.host_directory() + " cannot be listed: " +
                            error_words(error) + "; nothing was written.");
    return StepResult::EndNight;
  }
  std::vector<std::string>& names = night.read.night_file_names.emplace();
  for (const Entry& entry : entries) {
    if (is_night_file_name(entry.name)) names.push_back(entry.name);
  }
  if (check_one_spelling(night, entries) == StepResult::EndNight) return StepResult::EndNight;
  return check_bulletin_places(night, entries);
}

}  // namespace bingo::numdraw
