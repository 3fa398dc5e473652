/*
 * Carries out DOS file operations with POSIX calls, after resolve has turned a DOS name into a
 * host directory and a leaf. Where it starts is set by the drive map and by the host's working
 * directory, which the constructor places on a drive once. Operations that write then ask
 * check_writable_place and refuse device names and directories before they touch the disk. Whole
 * files go through a descriptor opened and closed within the call, while open keeps its descriptor
 * in a small table that seek, read and close reach by handle number. Failures travel as negative
 * codes, so callers test for nonzero or for a negative number.
 */
#include "platform/files/dos_files.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <ctime>

#include <dirent.h>

#include <signal.h>

#include "platform/files/directory_listing.h"
#include "platform/files/dos_names.h"
#include "platform/files/dos_paths.h"
#include "platform/files/drive_map.h"
#include "platform/files/posix_calls.h"
#include "platform/files/privileges.h"
#include "platform/files/replacement_files.h"
#include "platform/host/host_path.h"
#include "platform/host/read_all.h"

namespace bingo::platform {

// Both constants are positive and the routines return them negated, hence the minus signs; 0 and
// positive codes give false.
bool means_not_there(std::int16_t error) {
  return error == -dos_error::kFileNotFound || error == -dos_error::kPathNotFound;
}

// Other codes pass through unchanged, 0 included, so a result can be wrapped without testing it
// first.
std::int16_t error_since_found(std::int16_t error) {
  return means_not_there(error) ? static_cast<std::int16_t>(-dos_error::kGoneSinceFound) : error;
}

namespace {

// Must run before another call can change errno, so it directly follows the failed call or a
// close_quietly.
std::int16_t last_error() { return dos_error_from_errno(errno); }

// Opening an entry that the lookup found failed. "No such file" then is a link that leads
// nowhere, which is a file that is not there; any other entry went away (or was replaced)
// between the lookup and the open.
std::int16_t found_entry_error(const std::string& path) {
  // errno still belongs to the caller's failed open here. It has to be read before the lstat
  // below, which may overwrite it.
  if (errno != ENOENT) return last_error();
  struct stat info {};
  const bool dangling_link = ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
  return dangling_link ? -dos_error::kFileNotFound : -dos_error::kGoneSinceFound;
}

// Why a name that no entry of the directory matches was not found: the directory is
// there (file not found), or is not (path not found), or the host could not tell.
std::int16_t not_found_in(const std::string& directory) {
  // Success here means the directory itself exists, so only the leaf is missing. ENOTDIR below
  // means that some part of the path is a file, which DOS also calls a path not found.
  if (::access(directory.c_str(), F_OK) == 0) return -dos_error::kFileNotFound;
  return errno == ENOENT || errno == ENOTDIR ? -dos_error::kPathNotFound : last_error();
}

// Closes on an error path without losing the errno of the failure that led there, so that
// last_error can still be called afterwards.
void close_quietly(int fd) {
  int saved = errno;
  ::close(fd);
  errno = saved;
}

// realpath fails for a path that does not exist; the tidied spelling then stands in, so the result
// is usable text either way.
std::string canonical_or_tidy(const std::string& path) {
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
  return tidy_host_path(path);
}

// Borrows the drive lookup for a single root: with the root put in slot 0 of an otherwise empty
// map, an answer of 0 means that path lies under it, and rest receives what follows the root.
bool is_inside(const std::string& root, const std::string& path, std::string& rest) {
  DriveMap single;
  single.roots[0] = root;
  return drive_of_host_path(single, path, rest) == 0;
}

}  // namespace

std::string DosFileSystem::Resolved::path() const { return join_host_path(directory, leaf); }

// The working directory is exempt by plain comparison of the path text. Elsewhere an empty answer
// from who_can_change permits the write and any text in it denies it; the second argument is
// needed for the call but not used.
std::int16_t DosFileSystem::check_writable_place(const Resolved& target) const {
  if (!root_only_ || target.directory == host_directory_) return 0;
  std::string writable;
  return who_can_change(target.directory, writable).empty() ? 0 : -dos_error::kAccessDenied;
}

DosFileSystem::DosFileSystem(DriveMap drives, std::string host_directory)
    : drives_(std::move(drives)), host_directory_(canonical_or_tidy(host_directory)) {
  // The roots are respelled before the lookup below compares them with the working directory,
  // which was resolved in the initializer.
  for (std::string& root : drives_.roots) root = host_path_spelling(std::move(root));
  // Free slots must be -1: the zeros from the member initializer would look like open handles on
  // descriptor 0, and the destructor would close standard input.
  handles_.fill(-1);
  std::string rest;
  int drive = drive_of_host_path(drives_, host_directory_, rest);
  // When no drive holds the working directory, the current drive stays at 2 (C) and cwd_mapped_
  // stays false, which resolve and current_directory treat as a case of its own.
  if (drive >= 0) {
    current_drive_ = drive;
    cwd_mapped_ = true;
    cwd_components_ = split_host_path(rest);
  }
}

DosFileSystem::~DosFileSystem() {
  for (int fd : handles_) {
    if (fd >= 0) ::close(fd);
  }
}

// Roots may nest, so another drive can contain the working directory too. With C at /d, D at
// /d/games and /d/games/bingo as working directory, C gives games, bingo and D gives bingo. A
// drive that does not contain it is taken to be at its root. The index must be 0 to 25, as it is
// not checked here.
std::vector<std::string> DosFileSystem::drive_components(int drive) const {
  if (drive == current_drive_ && cwd_mapped_) return cwd_components_;
  std::string rest;
  if (!drives_.roots[drive].empty() && is_inside(drives_.roots[drive], host_directory_, rest)) {
    return split_host_path(rest);
  }
  return {};
}

// Picks a starting directory, walks each directory part to its host spelling, then looks up the
// leaf. With C at /d and /d/games as working directory, "data\x.dat" starts in /d/games with two
// components, while "..\x.dat" starts in /d and has games put in through drive_components. A leaf
// that is missing from an existing directory is a success with exists false, so callers that need
// the file must test that.
std::int16_t DosFileSystem::resolve(std::string_view name, Resolved& out, bool look_up_leaf,
                                    std::vector<std::string>* missing) const {
  DosPath path = parse_dos_path(name);
  std::string directory;
  std::vector<std::string> components;
  // A name relative to the current directory, without "." or "..", starts there: the
  // directories above it are the host's own, already found, so they need no looking up.
  const bool on_current_drive = path.drive < 0 || path.drive == current_drive_;
  if (on_current_drive && !path.absolute && (cwd_mapped_ || path.drive < 0) && !path.components.empty() &&
      std::none_of(path.components.begin(), path.components.end(),
                   [](const std::string& c) { return c == "." || c == ".."; })) {
    directory = host_directory_;
    components = std::move(path.components);
  } else {
    std::vector<std::string> current;
    if (path.drive < 0 && !path.absolute && !cwd_mapped_) {
      // The host's current directory lies on no drive: plain names still mean its files.
      directory = host_directory_;
    } else {
      const int drive = path.drive < 0 ? current_drive_ : path.drive;
      directory = drives_.roots[drive];
      if (directory.empty()) return -dos_error::kPathNotFound;
      current = drive_components(drive);
    }
    components = components_from_root(path, current);
    // Nothing is left to serve as a leaf: a name without components is a file not found, one whose
    // components cancelled out is a path not found.
    if (components.empty()) {
      return path.components.empty() ? -dos_error::kFileNotFound : -dos_error::kPathNotFound;
    }
  }
  // A directory or an entry that could not be looked at is no missing one: the error
  // comes back, so that nothing is read or written as if it were not there.
  for (std::size_t i = 0; i + 1 < components.size(); ++i) {
    // The loop stops before the last component, which is the leaf. Asking for directories only
    // keeps a file of the same name from being walked into.
    const DosEntry found = look_up_dos_entry(directory, components[i], true);
    // Filled only when the lookup is sure that no such directory exists. For "C:\A\B\X.DAT"
    // without B, out.directory is the host's A and missing holds B and X.DAT.
    if (!found.name && found.error == 0 && missing != nullptr) {
      out.directory = directory;
      missing->assign(components.begin() + static_cast<std::ptrdiff_t>(i), components.end());
    }
    if (!found.name) return found.error != 0 ? found.error : -dos_error::kPathNotFound;
    directory = join_host_path(directory, *found.name);
  }
  out = Resolved{};
  out.directory = directory;
  // The leaf's directory may be unchecked at this point: with a single component the loop above
  // never ran.
  if (!look_up_leaf) {
    out.leaf = components.back();
    return 0;
  }
  const DosEntry leaf = look_up_dos_entry(directory, components.back(), false);
  if (leaf.error != 0) return leaf.error;
  out.exists = leaf.name.has_value();
  out.is_directory = leaf.is_directory;
  out.leaf = leaf.name.value_or(components.back());
  // A missing directory part shows up only now when the leaf's directory is gone.
  if (!out.exists) {
    // File not found is the expected answer here, as it means that the directory exists and merely
    // lacks the leaf.
    if (const std::int16_t error = not_found_in(directory); error != -dos_error::kFileNotFound) return error;
  }
  return 0;
}

// The outputs bytes and host_path are set only on success; a failed read leaves the caller's
// values alone.
std::int16_t DosFileSystem::read_file(std::string_view name, std::string& bytes, std::size_t most_bytes,
                                      std::string* host_path) const {
  Resolved target;
  if (std::int16_t error = resolve(name, target, false); error != 0) return error;
  if (is_dos_device_name(target.leaf)) return -dos_error::kAccessDenied;
  // The name as given is tried first; only when no entry has that spelling is the
  // directory searched for one that matches without regard to case.
  constexpr int kReading = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
  int fd = ::open(target.path().c_str(), kReading);
  // ENOENT can also come from a link that leads nowhere. The lookup still finds such a link as an
  // entry, the second open fails again, and found_entry_error reports file not found.
  if (fd < 0 && errno == ENOENT) {
    const DosEntry found = look_up_dos_entry(target.directory, target.leaf, false);
    if (!found.name) return found.error != 0 ? found.error : not_found_in(target.directory);
    target.leaf = *found.name;
    fd = ::open(target.path().c_str(), kReading);
    if (fd < 0) return found_entry_error(target.path());
  }
  if (fd < 0) return last_error();
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    close_quietly(fd);
    return last_error();
  }
  // DOS gives access denied for a directory opened as a file.
  if (S_ISDIR(info.st_mode) || !S_ISREG(info.st_mode)) {
    close_quietly(fd);
    return S_ISDIR(info.st_mode) ? -dos_error::kAccessDenied : -dos_error::kNotAFile;
  }
  // A file of exactly most_bytes is accepted. With the default of 1048576, one byte more is
  // refused before any content is read.
  if (static_cast<std::uint64_t>(info.st_size) > most_bytes) {
    close_quietly(fd);
    return -dos_error::kFileTooLarge;
  }
  // A file that grows meanwhile is read on, to the same bound.
  std::string content;
  if (const std::int16_t error = read_all(fd, content, static_cast<std::size_t>(info.st_size), most_bytes); error != 0) {
    close_quietly(fd);
    return error;
  }
  ::close(fd);
  bytes = std::move(content);
  if (host_path != nullptr) *host_path = target.path();
  return 0;
}

// Compares the component as written with the whole listing, because resolve settles on one
// spelling and would hide the others. A missing leaf gives 0 with found empty.
std::int16_t DosFileSystem::spellings(std::string_view name, std::vector<std::string>& found) const {
  found.clear();
  Resolved target;
  const DosPath path = parse_dos_path(name);
  if (path.components.empty()) return -dos_error::kFileNotFound;
  if (std::int16_t error = resolve(name, target); error != 0) return error;
  std::vector<ListedEntry> entries;
  if (std::int16_t error = list_directory(target.directory, entries); error != 0) return error;
  for (const ListedEntry& entry : entries) {
    if (entry.name != "." && entry.name != ".." && dos_names_match(path.components.back(), entry.name)) {
      found.push_back(entry.name);
    }
  }
  return 0;
}

std::int16_t DosFileSystem::write_replacement(const Resolved& resolved, std::string_view bytes) {
  ReplacementTarget target;
  if (std::int16_t error = replacement_target(resolved.path(), target); error != 0) return error;
  // The temporary is placed in the target's own directory because rename cannot cross file
  // systems. The counter goes up with each replacement, so names do not repeat within this object.
  const std::string temporary = temporary_path(target.directory, ++temporary_count_);
  if (std::int16_t error = write_temporary(temporary, target, bytes); error != 0) return error;
  if (const std::int16_t error = rename_over(temporary, target.path); error != 0) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename is only durable once the directory is on disk.
  sync_directory(target.directory);
  // The new content already stands under the name by now, so the sync does not affect the result.
  return 0;
}

std::int16_t DosFileSystem::replace_file(std::string_view name, std::string_view bytes) {
  Resolved target;
  if (std::int16_t error = resolve(name, target); error != 0) return error;
  if (std::int16_t error = check_writable_place(target); error != 0) return error;
  if (is_dos_device_name(target.leaf) || target.is_directory) return -dos_error::kAccessDenied;
  return write_replacement(target, bytes);
}

std::int16_t DosFileSystem::append_file(std::string_view name, std::string_view bytes) {
  Resolved target;
  if (std::int16_t error = resolve(name, target); error != 0) return error;
  if (std::int16_t error = check_writable_place(target); error != 0) return error;
  if (is_dos_device_name(target.leaf) || target.is_directory) return -dos_error::kAccessDenied;
  // An existing file is opened under its host spelling from resolve, so O_CREAT does not add a
  // second file that differs only in case.
  int fd = ::open(target.path().c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) return last_error();
  struct stat before {};
  if (::fstat(fd, &before) != 0 || !S_ISREG(before.st_mode)) {
    close_quietly(fd);
    return -dos_error::kAccessDenied;
  }
  // The size in before was taken ahead of this write and is the length to go back to: if 15 bytes
  // of a 40-byte record reach a 100-byte file, it is cut from 115 back to 100.
  std::int16_t error = write_all(fd, bytes);
  // A record half appended would be read back as a damaged one: take it away again.
  if (error != 0 && ::ftruncate(fd, before.st_size) != 0) {
  }
  if (error == 0 && ::fsync(fd) != 0) error = last_error();
  // close can report a delayed write error, so it counts too, but the first error is the one
  // returned.
  if (::close(fd) != 0 && error == 0) error = last_error();
  return error;
}

std::int16_t DosFileSystem::delete_file(std::string_view name) {
  Resolved target;
  if (std::int16_t error = resolve(name, target); error != 0) return error;
  if (std::int16_t error = check_writable_place(target); error != 0) return error;
  if (is_dos_device_name(target.leaf) || target.is_directory) return -dos_error::kAccessDenied;
  if (!target.exists) return -dos_error::kFileNotFound;
  // unlink removes a link itself, not the file it points to. A link that leads nowhere counts as
  // existing in resolve and can be deleted here.
  if (::unlink(target.path().c_str()) != 0) return last_error();
  return 0;
}

std::int16_t DosFileSystem::open_error(std::string_view name) const {
  Resolved target;
  if (std::int16_t error = resolve(name, target); error != 0) return error;
  if (is_dos_device_name(target.leaf) || target.is_directory) return -dos_error::kAccessDenied;
  if (!target.exists) return -dos_error::kFileNotFound;
  int fd = ::open(target.path().c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return found_entry_error(target.path());
  ::close(fd);
  return 0;
}

// Makes no check for devices, directories or writable places; file_path is the variant for callers
// that go on to write.
std::int16_t DosFileSystem::host_path(std::string_view name, std::string& path) const {
  Resolved target;
  if (std::int16_t error = resolve(name, target); error != 0) return error;
  path = target.path();
  return 0;
}

std::string DosFileSystem::shown_host_path(std::string_view name) const {
  Resolved target;
  std::vector<std::string> missing;
  if (resolve(name, target, true, &missing) == 0) return target.path();
  // An empty list means that resolve failed for another reason than a missing directory, such as a
  // drive without a root or a directory that could not be examined, and there is no path to show.
  if (missing.empty()) return "";
  std::string path = target.directory;
  for (const std::string& component : missing) path = join_host_path(path, component);
  return path;
}

std::int16_t DosFileSystem::file_path(std::string_view name, std::string& path, bool& exists) const {
  Resolved target;
  if (std::int16_t error = resolve(name, target); error != 0) return error;
  if (std::int16_t error = check_writable_place(target); error != 0) return error;
  if (is_dos_device_name(target.leaf) || target.is_directory) return -dos_error::kAccessDenied;
  path = target.path();
  exists = target.exists;
  return 0;
}

std::int16_t DosFileSystem::directory_of(std::string_view name, std::string& directory) const {
  Resolved target;
  if (std::int16_t error = resolve(name, target, false); error != 0) return error;
  if (std::int16_t error = check_writable_place(target); error != 0) return error;
  directory = target.directory;
  return 0;
}

std::int16_t DosFileSystem::current_drive() const { return static_cast<std::int16_t>(current_drive_); }

std::int16_t DosFileSystem::current_directory(std::int16_t drive, std::string& directory) const {
  // The argument counts from 1 and the roots from 0: 3 becomes index 2, drive C, while 0 selects
  // the current drive.
  int letter = drive == 0 ? current_drive_ : drive - 1;
  if (letter < 0 || letter >= 26 || drives_.roots[letter].empty()) return -dos_error::kInvalidDrive;
  if (letter == current_drive_ && !cwd_mapped_) return -dos_error::kPathNotFound;
  std::string text;
  for (const std::string& component : drive_components(letter)) {
    if (!text.empty()) text.push_back('\\');
    text += component;
  }
  directory = std::move(text);
  return 0;
}

// With 20 slots the valid handles run from 5 (slot 0) to 24 (slot 19). A number outside that range
// or a slot already closed gives a null pointer, which seek, read and close turn into an invalid
// handle error.
int* DosFileSystem::handle_slot(std::int16_t handle) {
  int index = handle - kFirstHandle;
  if (index < 0 || index >= static_cast<int>(handles_.size()) || handles_[index] < 0) return nullptr;
  return &handles_[index];
}

std::int16_t DosFileSystem::open(std::string_view name, std::int16_t mode) {
  static constexpr int kFlags[] = {O_RDONLY, O_WRONLY, O_RDWR};
  // Bits 4-7 of the DOS access byte are sharing and inheritance, which this host lacks.
  int access = mode & 0x07;
  // An access byte of 0x42 leaves 2 after masking, reading and writing; values 3 to 7 have no
  // entry in kFlags and must stop here.
  if (mode < 0 || access > 2) return -dos_error::kInvalidAccessCode;
  Resolved target;
  if (std::int16_t error = resolve(name, target); error != 0) return error;
  if (is_dos_device_name(target.leaf) || target.is_directory) return -dos_error::kAccessDenied;
  if (!target.exists) return -dos_error::kFileNotFound;
  if (access != 0) {
    if (std::int16_t error = check_writable_place(target); error != 0) return error;
  }
  // Takes the lowest free slot, and does so before opening, so a full table leaves no descriptor
  // to clean up.
  int index = 0;
  while (index < static_cast<int>(handles_.size()) && handles_[index] >= 0) ++index;
  if (index == static_cast<int>(handles_.size())) return -dos_error::kTooManyOpenFiles;
  // Opened without waiting, so that a FIFO never holds the program up, and refused unless
  // it is a regular file.
  int fd = ::open(target.path().c_str(), kFlags[access] | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return found_entry_error(target.path());
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close_quietly(fd);
    return -dos_error::kNotAFile;
  }
  handles_[index] = fd;
  return static_cast<std::int16_t>(index + kFirstHandle);
}

std::int32_t DosFileSystem::seek(std::int16_t handle, std::int32_t position, std::int16_t method) {
  int* slot = handle_slot(handle);
  if (slot == nullptr) return -dos_error::kInvalidHandle;
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  if (method < 0 || method > 2) return -dos_error::kInvalidFunction;
  // A negative position moves backwards: -128 by method 2 in a 1024-byte file gives 896. A target
  // before the start fails in lseek.
  off_t result = ::lseek(*slot, position, kWhence[method]);
  if (result < 0) return last_error();
  if (result > INT32_MAX) return -dos_error::kGeneralFailure;
  return static_cast<std::int32_t>(result);
}

// count can reach 65535, more than a 16-bit result could hold next to the negative codes, hence
// the 32-bit return.
std::int32_t DosFileSystem::read(std::int16_t handle, std::uint8_t* buffer, std::uint16_t count) {
  int* slot = handle_slot(handle);
  if (slot == nullptr) return -dos_error::kInvalidHandle;
  std::size_t got = 0;
  if (const std::int16_t error = read_all(*slot, buffer, count, got); error != 0) return error;
  return static_cast<std::int32_t>(got);
}

std::int16_t DosFileSystem::close(std::int16_t handle) {
  int* slot = handle_slot(handle);
  if (slot == nullptr) return -dos_error::kInvalidHandle;
  // The slot is freed before the close because Linux releases the descriptor even when close
  // reports an error; keeping the number could later hit an unrelated file that reuses it. EINTR
  // is therefore taken as closed.
  int fd = *slot;
  *slot = -1;
  if (::close(fd) != 0 && errno != EINTR) return last_error();
  return 0;
}

// The platform:: prefix is needed: inside the class the plain name finds this member, which takes
// no argument, and hides the free function.
int DosFileSystem::remove_stale_temporaries() { return platform::remove_stale_temporaries(host_directory_); }

}  // namespace bingo::platform
