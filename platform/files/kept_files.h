#pragma once
// Files kept outside the game directory in a directory of this account's own: the
// directory opened without following a link planted in its place, old files kept as hard
// links (no byte copied) or, across file systems or where linking is refused, as synced
// copies, and small files replaced whole. Every call works relative to a descriptor of
// the directory, so a path swapped underneath leads nowhere.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace bingo::platform {

// A descriptor of a directory, closed at its end.
class DirectoryHandle {
 public:
  DirectoryHandle() = default;
  explicit DirectoryHandle(int fd) : fd_(fd) {}
  DirectoryHandle(DirectoryHandle&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
  DirectoryHandle(const DirectoryHandle&) = delete;
  DirectoryHandle& operator=(const DirectoryHandle&) = delete;
  ~DirectoryHandle();
  int fd() const { return fd_; }
  bool open() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// `root` (created with its missing parents, mode 0700, when `create`), then `leaf` in it,
// which must be a directory of this account that nobody else may enter (created 0700).
// A leaf that is a link, another's, or open to others is refused. 0 or a negative DOS
// error code; `failed` names the path that failed.
std::int16_t open_private_directory(const std::string& root, std::string_view leaf, bool create,
                                    DirectoryHandle& out, std::string& failed);
// A directory `leaf` inside an open private directory, under the same rules.
std::int16_t open_private_subdirectory(const DirectoryHandle& parent, std::string_view leaf, bool create,
                                       DirectoryHandle& out);

// Keeps the file at `source` as `leaf` in the directory: a hard link, else a copy with
// the same mode, synced. `linked` tells which. 0 or a negative DOS error code.
std::int16_t keep_file(const DirectoryHandle& directory, const std::string& leaf, const std::string& source,
                       bool& linked);

// The bytes of a regular file, at most `most` of them (a longer one is refused).
std::int16_t read_regular_file(const std::string& path, std::string& bytes, std::size_t most);
std::int16_t read_regular_file_at(const DirectoryHandle& directory, const std::string& leaf, std::string& bytes,
                                  std::size_t most);

// Replaces `leaf` in the directory by the bytes (mode 0600): a temporary renamed over it,
// with `sync` the temporary synced before and the directory after.
std::int16_t replace_file_at(const DirectoryHandle& directory, const std::string& leaf, std::string_view bytes,
                             bool sync = true);
// Removes `leaf` (gone already is no failure), then syncs the directory when asked.
std::int16_t remove_file_at(const DirectoryHandle& directory, const std::string& leaf, bool sync = true);
// Removes every file in the directory whose name starts with the prefix.
void remove_files_starting(const DirectoryHandle& directory, std::string_view prefix);

// A 64-bit FNV-1a sum of the bytes: enough to tell that a file was changed.
std::uint64_t content_checksum(std::string_view bytes);

}  // namespace bingo::platform
