#pragma once
// DOS files on a Linux disk. Names are DOS names or paths as the configuration holds
// them (backslashes, an optional drive letter), matched without regard to letter case,
// component by component. Each drive letter maps to a host directory. A file that is
// replaced whole is written beside the old one and renamed over it. Failures come back
// as negative DOS error codes, never as exceptions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/dos_error_codes.h"
#include "platform/host/write_all.h"

namespace bingo::platform {

// The most bytes a whole-file read takes unless the caller says less.
inline constexpr std::size_t kMostFileBytes = std::size_t{1} << 20;

// Whether the error of a first look at a file means that nothing of that name is there
// (file not found, path not found). Any other error leaves it unknown whether the file
// is there: a reader that then went on as for a missing file would write defaults over
// what it could not read.
bool means_not_there(std::int16_t error);
// The error of a second look at a file that the first look found: "not found" now is a
// file that went away between the two, not one that was never there.
std::int16_t error_since_found(std::int16_t error);


// Drive letters as DOS numbers them from 0 (the current drive aside).
inline constexpr int kDriveA = 0;
inline constexpr int kDriveC = 2;

// Host directory of each drive letter A to Z; an empty entry is a drive that does not exist.
struct DriveMap {
  std::array<std::string, 26> roots;
};

// Names of DOS devices (LPT1, Lpt1:Bin, PRN, CON, NUL, AUX, COM1, ...) are never disk
// files here: every operation on one gives access denied. A file without write permission
// is not replaced (DOS refuses to create over a read-only file).
class DosFileSystem {
 public:
  // `host_directory` is the host's current directory, the one plain names refer to.
  DosFileSystem(DriveMap drives, std::string host_directory);
  ~DosFileSystem();
  DosFileSystem(const DosFileSystem&) = delete;
  DosFileSystem& operator=(const DosFileSystem&) = delete;

  // The whole file as bytes. Only a regular file is read, and only when it holds at most
  // `most_bytes`: a FIFO or a device would hold the program up, a huge file its memory.
  // The file is opened without waiting and checked on the opened descriptor. 0 or a
  // negative DOS error code; file not found only when no entry of that name is there.
  // `host_path`, when given, is set to the host file read.
  std::int16_t read_file(std::string_view name, std::string& bytes, std::size_t most_bytes = kMostFileBytes,
                         std::string* host_path = nullptr) const;
  // Every host name in the name's directory that matches it without regard to case
  // (none, one, or several that differ only in the case of their letters): 0, or the
  // negative DOS error of a directory that could not be listed (and so may hold several).
  std::int16_t spellings(std::string_view name, std::vector<std::string>& found) const;
  // Replaces the file whole (created when missing, keeping the spelling of an existing
  // file of that name); on failure the old file is left as it was.
  std::int16_t replace_file(std::string_view name, std::string_view bytes);
  // Appends to the file, creating it when missing.
  std::int16_t append_file(std::string_view name, std::string_view bytes);
  std::int16_t delete_file(std::string_view name);
  // What opening the file for reading would give: 0, or a negative DOS error code (file
  // not found only when no entry of that name is there).
  std::int16_t open_error(std::string_view name) const;
  // The host path of the file of that name: an existing one, or the one a new file gets.
  std::int16_t host_path(std::string_view name, std::string& path) const;
  // Where the name leads on the host, for a message: the host path, or where a directory
  // that is not there would lie (the name as written from it on); "" off every drive.
  std::string shown_host_path(std::string_view name) const;
  // The same for a file the caller will write or delete itself: a device name or a
  // directory gives access denied. `exists` tells whether an entry of that name is there.
  std::int16_t file_path(std::string_view name, std::string& path, bool& exists) const;
  // The host directory that holds (or would hold) the file of that name.
  std::int16_t directory_of(std::string_view name, std::string& directory) const;
  // The host directory plain names refer to (the working directory, symlinks resolved).
  const std::string& host_directory() const { return host_directory_; }

  // For a run that kept root: beyond the current directory (judged when root was kept),
  // files are written, deleted or named for writing only in directories that root alone
  // can change, else access denied; elsewhere a link another account planted would take
  // root's writes anywhere.
  void keep_to_root_only_directories() { root_only_ = true; }

  // The current drive, 0 = A.
  std::int16_t current_drive() const;
  // The current directory of a drive (0 = current, 1 = A), without drive letter and
  // leading backslash ("" in the root). 0 or a negative DOS error code.
  std::int16_t current_directory(std::int16_t drive, std::string& directory) const;

  // Handles for block access: open for reading (mode 0), writing (1) or both (2).
  std::int16_t open(std::string_view name, std::int16_t mode);
  // New position, or a negative DOS error code.
  std::int32_t seek(std::int16_t handle, std::int32_t position, std::int16_t method);
  // Bytes read into buffer (at most count), or a negative DOS error code.
  std::int32_t read(std::int16_t handle, std::uint8_t* buffer, std::uint16_t count);
  std::int16_t close(std::int16_t handle);

  // Deletes the temporary files that a replacement killed half-way left in the current
  // directory (".bingo-<pid>-<n>.tmp" of a process that no longer runs). Returns how many.
  int remove_stale_temporaries();

 private:
  // Where a DOS name leads on the host.
  struct Resolved {
    std::string directory;  // host directory that holds (or would hold) the entry
    std::string leaf;       // host spelling of an existing entry, else the name as given
    bool exists = false;
    bool is_directory = false;
    std::string path() const;
  };
  // Without `look_up_leaf` only the directories are found: the leaf stays the name as
  // given, and `exists` is not known. A directory that is not there gives path not found,
  // with `missing` (when given) the DOS components from it on and out.directory the host
  // directory that should hold it.
  std::int16_t resolve(std::string_view name, Resolved& out, bool look_up_leaf = true,
                       std::vector<std::string>* missing = nullptr) const;
  // The current directory of a drive as DOS components, or nothing off the drive.
  std::vector<std::string> drive_components(int drive) const;
  std::int16_t write_replacement(const Resolved& target, std::string_view bytes);
  // 0, or access denied for a place keep_to_root_only_directories rules out.
  std::int16_t check_writable_place(const Resolved& target) const;
  int* handle_slot(std::int16_t handle);

  DriveMap drives_;
  std::string host_directory_;
  // Handles are DOS-like numbers: slot i is handle i + kFirstHandle (0 to 4 are the
  // standard devices on DOS); a slot holds a host descriptor or -1.
  static constexpr std::int16_t kFirstHandle = 5;
  std::array<int, 20> handles_{};
  int current_drive_ = 2;
  bool cwd_mapped_ = false;
  std::vector<std::string> cwd_components_;  // the host spelling, from the drive's root
  std::uint32_t temporary_count_ = 0;
  bool root_only_ = false;
};

}  // namespace bingo::platform
