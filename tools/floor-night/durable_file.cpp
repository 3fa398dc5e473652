#include "durable_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <set>
#include <string_view>

namespace floor_night {

namespace {

bool write_everything(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take fewer bytes than asked, so the loop goes on with the rest.
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// "sub/Winners" gives "sub", "/Winners" gives "/" and a bare "Winners" gives ".", so the result
// can be opened as a directory.
std::string directory_of(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

bool read_whole_file(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // Cleared only after a successful open: a file that cannot be opened leaves the caller's string
  // as it was.
  bytes.clear();
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      return got == 0;
    }
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

void DurableFiles::note_read(const std::string& path, const std::string& bytes) { read_.push_back({path, bytes}); }

const DurableFiles::Read* DurableFiles::read_of(const std::string& path) const {
  for (const Read& read : read_) {
    if (read.path == path) return &read;
  }
  return nullptr;
}

bool DurableFiles::add(const std::string& path, const std::string& bytes) {
  const std::string temporary = directory_of(path) + "/.floor-" + std::to_string(::getpid()) + "-" +
                                std::to_string(pending_.size()) + ".tmp";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return false;
  bool ok = write_everything(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok) {
    ::unlink(temporary.c_str());
    return false;
  }
  pending_.push_back({temporary, path, ""});
  return true;
}

namespace {

bool sync_directory(const std::string& path) {
  int directory = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return false;
  const bool synced = ::fsync(directory) == 0;
  ::close(directory);
  return synced;
}

}  // namespace

// Each old file linked beside its target, and every file read read again (an old one
// through its link) and compared.
bool DurableFiles::keep_and_prove() {
  std::string bytes;
  for (Pending& file : pending_) {
    const Read* read = read_of(file.target);
    const std::string kept = file.temporary + ".kept";
    if (::link(file.target.c_str(), kept.c_str()) != 0) {
      if (errno == ENOENT && read == nullptr) continue;  // a new file
      return false;
    }
    file.kept = kept;
    if (!read_whole_file(file.kept, bytes) || (read != nullptr && bytes != read->bytes)) return false;
    if (read == nullptr) note_read(file.target, bytes);  // what the replacement takes the place of
  }
  for (const Read& read : read_) {
    bool kept = false;
    for (const Pending& file : pending_) kept = kept || file.target == read.path;
    if (!kept && (!read_whole_file(read.path, bytes) || bytes != read.bytes)) return false;
  }
  return true;
}

namespace {

constexpr const char* kUndoRecord = "night.record";
constexpr std::string_view kUndoKeptPrefix = "kept.";

// A file's size and a sum of its bytes, as the undo's record holds them.
std::string summed(const std::string& path, std::string_view bytes) {
  return path + "\t" + std::to_string(bytes.size()) + "\t" + std::to_string(std::hash<std::string_view>{}(bytes)) + "\n";
}

}  // namespace

// The last night's record voided and its kept files removed; each old file linked into the
// state directory (the bytes already proved give its sum); every file read summed.
bool DurableFiles::keep_for_undo_before_renames() {
  if (undo_place_.empty()) return true;
  const std::string place = undo_place_ + "/floor-night";
  if (::mkdir(place.c_str(), 0700) != 0 && errno != EEXIST) return false;
  undo_directory_ = ::open(place.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (undo_directory_ < 0) return false;
  const int record = ::openat(undo_directory_, kUndoRecord, O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
  if (record >= 0) {
    const bool voided = write_everything(record, "void\n");
    if (::close(record) != 0 || !voided) return false;
  }
  if (DIR* listing = ::fdopendir(::openat(undo_directory_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC))) {
    while (const dirent* entry = ::readdir(listing)) {
      if (std::string_view(entry->d_name).starts_with(kUndoKeptPrefix)) ::unlinkat(undo_directory_, entry->d_name, 0);
    }
    ::closedir(listing);
  }
  int serial = 0;
  for (const Pending& file : pending_) {
    if (file.kept.empty()) continue;
    const std::string kept = std::string(kUndoKeptPrefix) + std::to_string(++serial);
    if (::linkat(AT_FDCWD, file.kept.c_str(), undo_directory_, kept.c_str(), 0) != 0) return false;
    undo_record_ += kept + "\t" + summed(file.target, read_of(file.target)->bytes);
  }
  for (const Read& read : read_) undo_record_ += summed(read.path, read.bytes);
  return true;
}

// The record rewritten in place, unsynced: it carries the sums of what it names.
bool DurableFiles::keep_for_undo_in_place() {
  if (undo_directory_ < 0) return true;
  const int record = ::openat(undo_directory_, kUndoRecord, O_WRONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (record < 0) return false;
  bool ok = write_everything(record, undo_record_) && ::ftruncate(record, static_cast<off_t>(undo_record_.size())) == 0;
  ok = ::close(record) == 0 && ok;
  ::close(undo_directory_);
  undo_directory_ = -1;
  return ok;
}

bool DurableFiles::commit() {
  if (!keep_and_prove()) return false;
  // The record of what is renamed over what: written, then every directory that gained a
  // name synced (the record's too), then the record synced. Without it a power cut in the
  // renames would leave half a night that nothing could tell from a whole one.
  const std::string record = "./.floor-night.record";
  std::set<std::string> directories{"."};
  std::string lines;
  for (const Pending& file : pending_) {
    lines += file.temporary + "\t" + file.target + "\n";
    directories.insert(directory_of(file.target));
  }
  lines += "commit\n";
  int fd = ::open(record.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  bool ok = write_everything(fd, lines);
  for (const std::string& path : directories) ok = sync_directory(path) && ok;
  ok = ::fsync(fd) == 0 && ok;
  ok = ::close(fd) == 0 && ok;
  if (!ok || !keep_for_undo_before_renames()) return false;
  for (const Pending& file : pending_) {
    if (::rename(file.temporary.c_str(), file.target.c_str()) != 0) return false;
  }
  std::string bytes;
  for (const Pending& file : pending_) {
    if (!file.kept.empty() && (!read_whole_file(file.kept, bytes) || bytes != read_of(file.target)->bytes)) return false;
  }
  const std::vector<Pending> done = std::move(pending_);
  pending_.clear();
  for (const std::string& path : directories) {
    if (!sync_directory(path)) return false;
  }
  if (!keep_for_undo_in_place()) return false;
  for (const Pending& file : done) {
    if (!file.kept.empty() && ::unlink(file.kept.c_str()) != 0) return false;
  }
  return ::unlink(record.c_str()) == 0 && sync_directory(".");
}

DurableFiles::~DurableFiles() {
  if (undo_directory_ >= 0) ::close(undo_directory_);
  for (const Pending& file : pending_) ::unlink(file.temporary.c_str());
}

}  // namespace floor_night
