#include "numdraw/keeping/night_keep.h"


#include <cerrno>
#include <set>

#include "gamefiles/records.h"
#include "numdraw/console/console.h"
#include "numdraw/keeping/interrupted_night.h"
#include "numdraw/keeping/night_file_names.h"
#include "numdraw/keeping/night_files.h"
#include "platform/files/directory_listing.h"
#include "platform/files/dos_files.h"
#include "platform/files/dos_names.h"
#include "platform/files/file_status.h"
#include "platform/host/host_path.h"

namespace bingo::numdraw {

namespace {

// The longest key kept whole; longer ones keep their start and a sum of the whole.
constexpr std::size_t kLongestKey = 200;
// More than any file a night writes or keeps.
constexpr std::size_t kMostKeptBytes = 16u << 20;

// The account's home: HOME when it is the account's own (a run that gave up root still
// has root's), else the password database's.
std::string home_directory(const std::function<const char*(const char*)>& environment) {
  const char* home = environment("HOME");
  if (home != nullptr && home[0] == '/') {
    const platform::FileStatus status = platform::file_status(home, platform::Links::Follow);
    if (status.exists && status.owner == platform::effective_account()) return home;
  }
  return platform::account_home_directory();
}

bool is_absolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The player whose file a host name is (Bingo.001 to Bingo.099, any letter case), or 0.
int player_of(const std::string& leaf) {
  constexpr std::string_view kStem = "Bingo.";
  if (leaf.size() != kStem.size() + 3 || !platform::dos_names_match(leaf.substr(0, kStem.size()), kStem)) return 0;
  int player = 0;
  for (std::size_t i = kStem.size(); i < leaf.size(); ++i) {
    if (leaf[i] < '0' || leaf[i] > '9') return 0;
    player = player * 10 + (leaf[i] - '0');
  }
  return player <= gamefiles::kMaxPlayers ? player : 0;
}

}  // namespace

KeepPlace keep_place_from_environment(const std::function<const char*(const char*)>& environment,
                                      const std::string& homeless) {
  KeepPlace place;
  if (const char* named = environment("BINGO_STATE_DIR"); named != nullptr && named[0] != '\0') {
    if (is_absolute(named)) place.root = named;
    else place.trouble = "BINGO_STATE_DIR is not an absolute path";
    return place;
  }
  // systemd gives a colon-separated list when a unit names several; the first is ours.
  if (const char* state = environment("STATE_DIRECTORY"); is_absolute(state)) {
    const std::string list(state);
    place.root = list.substr(0, list.find(':'));
    return place;
  }
  if (const char* xdg = environment("XDG_STATE_HOME"); is_absolute(xdg)) {
    place.root = std::string(xdg) + "/bingo";
    return place;
  }
  if (!homeless.empty()) {
    place.root = homeless;
    return place;
  }
  const std::string home = home_directory(environment);
  if (home.empty()) place.trouble = "the account has no home directory and no BINGO_STATE_DIR is set";
  else place.root = platform::join_host_path(home, ".local/state/bingo");
  return place;
}

std::string keep_key(const std::string& game_directory) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string key;
  for (std::size_t i = game_directory.starts_with('/') ? 1 : 0; i < game_directory.size(); ++i) {
    const auto byte = static_cast<unsigned char>(game_directory[i]);
    const bool plain = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                       byte == '.' || byte == '_';
    if (plain) {
      key += static_cast<char>(byte);
    } else {
      key += '%';
      key += kHex[byte >> 4];
      key += kHex[byte & 0x0F];
    }
  }
  if (key.empty() || key == "." || key == "..") key = "%2F" + key;
  if (key.size() > kLongestKey) {
    const std::uint64_t sum = platform::content_checksum(game_directory);
    std::string tail;
    for (int shift = 60; shift >= 0; shift -= 4) tail += kHex[(sum >> shift) & 0x0F];
    key = key.substr(0, kLongestKey - tail.size() - 1) + "-" + tail;
  }
  return key;
}

std::vector<std::string> night_files_in(const std::string& directory) {
  std::vector<std::string> names;
  for (const platform::ListedEntry& entry : platform::list_directory(directory)) {
    if (is_night_file_name(entry.name)) names.push_back(entry.name);
  }
  return names;
}

std::int16_t open_keep_directory(const Night& night, bool create, platform::DirectoryHandle& out,
                                 std::string& failed) {
  return platform::open_private_directory(night.settings.keep_root, keep_key(night.pc.files.host_directory()), create,
                                          out, failed);
}

NightKeep::NightKeep(const Night& night)
    : night_(night), wanted_(!night.settings.keep_root.empty() || !night.settings.keep_trouble.empty()) {
  if (wanted_ && night.settings.keep_root.empty()) trouble_ = night.settings.keep_trouble;
}

void NightKeep::fail(const std::string& why) {
  if (trouble_.empty()) trouble_ = why;
  record_.entries.clear();
}

void NightKeep::before_renames(const std::vector<platform::CommittedStep>& steps) {
  committed_ = true;
  if (!trouble_.empty()) return;
  std::string failed;
  if (std::int16_t error = open_keep_directory(night_, true, directory_, failed); error != 0) {
    return fail(failed + ": " + error_words(error));
  }
  // The last night's record is void first: from here on it no longer tells the files'
  // state. Marked in place, unsynced (no file freed or made): should a power cut undo the
  // mark, the files the record names no longer match it, and an undo refuses it.
  if (std::int16_t error = platform::overwrite_start_at(directory_, std::string(kNightRecordName), kVoidNightRecord);
      error != 0) {
    return fail(std::string(kNightRecordName) + ": " + error_words(error));
  }
  const platform::DirectoryHandle& kept = directory_;
  platform::remove_files_starting(kept, kKeptFilePrefix);
  record_.date = journal_date(night_.pc.clock.now());
  record_.directory = night_.pc.files.host_directory();
  int serial = 0;
  for (const platform::CommittedStep& step : steps) {
    NightRecordEntry entry;
    entry.name = std::string(step.name);
    entry.path = std::string(step.target);
    const bool replaces = step.kind == platform::JournalStep::Kind::Replace;
    if (replaces) {
      entry.size = step.bytes.size();
      entry.checksum = night_record_sum(record_, step.bytes);
    }
    const std::string kept_name = std::string(kKeptFilePrefix) + std::to_string(serial + 1);
    platform::KeptFile old;
    if (std::int16_t error = platform::keep_file(kept, kept_name, entry.path, kMostKeptBytes, old); error != 0) {
      return fail("keeping " + entry.path + ": " + error_words(error));
    }
    if (old.absent) {
      if (!replaces) return fail(entry.path + ": " + error_words(-platform::dos_error::kFileNotFound));
      entry.kind = NightRecordEntry::Kind::Created;
      record_.entries.push_back(std::move(entry));
      continue;
    }
    ++serial;
    entry.kind = replaces ? NightRecordEntry::Kind::Replaced : NightRecordEntry::Kind::Deleted;
    entry.kept = kept_name;
    entry.kept_size = old.bytes.size();
    entry.kept_checksum = night_record_sum(record_, old.bytes);
    entry.mode = old.mode;
    entry.owner = old.owner;
    entry.group = old.group;
    record_.entries.push_back(std::move(entry));
  }
  // The game files the night read and left as they were (the players' cards on a calling
  // night): one changed after the night was played on tonight's files.
  std::set<std::string> written;
  for (const NightRecordEntry& entry : record_.entries) written.insert(entry.path);
  const std::string& game_directory = night_.pc.files.host_directory();
  // As the night listed them before it planned its writes; a file that came since counts
  // as changed when the night is taken back.
  std::vector<std::string> listed_now;
  if (!night_.read.night_file_names) listed_now = night_files_in(game_directory);
  const std::vector<std::string>& listed = night_.read.night_file_names ? *night_.read.night_file_names : listed_now;
  for (const std::string& leaf : listed) {
    NightRecordEntry entry;
    entry.kind = NightRecordEntry::Kind::Unchanged;
    entry.name = leaf;
    entry.path = platform::join_host_path(game_directory, leaf);
    if (written.contains(entry.path)) continue;
    std::string read_now;
    std::string_view bytes;
    // A player's file as the night read it, under the lock; any other is read now.
    if (const int player = player_of(leaf); player >= 1 && player <= night_.stats.player_count &&
                                            !night_.read.player_files[static_cast<std::size_t>(player)].empty()) {
      bytes = night_.read.player_files[static_cast<std::size_t>(player)];
    } else if (std::int16_t error = platform::read_regular_file(entry.path, read_now, kMostKeptBytes); error != 0) {
      return fail(entry.path + ": " + error_words(error));
    } else {
      bytes = read_now;
    }
    entry.size = bytes.size();
    entry.checksum = night_record_sum(record_, bytes);
    record_.entries.push_back(std::move(entry));
  }
}

void NightKeep::in_place() {
  if (!trouble_.empty() || !directory_.open()) return;
  // Rewritten in place and not synced, nor are the kept files' names: an undo proves the
  // record by its own sum, and every kept file and every file the night wrote by size and
  // sum, before it touches anything, so a record or a kept file that a power cut lost or
  // tore only leaves the night not to be taken back, and the night pays no sync for it.
  const std::string bytes = night_record_bytes(record_);
  if (std::int16_t error = platform::rewrite_file_at(directory_, std::string(kNightRecordName), bytes); error != 0) {
    // Half written, it is no record: void again, so that an undo has nothing to take back.
    platform::overwrite_start_at(directory_, std::string(kNightRecordName), kVoidNightRecord);
    return fail(std::string(kNightRecordName) + ": " + error_words(error));
  }
  kept_ = true;
}

void tell_night_keep(Night& night, const NightKeep& keep) {
  if (!keep.wanted() || !keep.committed() || keep.trouble().empty()) return;
  // A problem, on standard error too: with -q it is what cron mails.
  show_problem(night, "This night cannot be taken back: " + keep.trouble() + ".");
}

}  // namespace bingo::numdraw
