#pragma once
// Files kept outside the game directory in a directory of this account's own: the
// directory opened without following a link planted in its place, old files kept as hard
// links (no byte copied) or, across file systems or where linking is refused, as synced
// copies, and small files rewritten in place. Every call works relative to a descriptor of
// the directory, so a path swapped underneath leads nowhere.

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

// What keep_file kept.
struct KeptFile {
  bool absent = false;  // nothing was there to keep, and nothing was kept
  bool linked = false;  // a hard link to the old file, else a copy of it
  std::uint32_t mode = 0;  // the old file's type and permissions, owner and group
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::string bytes;  // what the kept file holds
};
// Keeps the file at `source` (a link there is kept as a link, and then refused) as `leaf`
// in the directory: a hard link, else a copy with the same mode, synced. A regular file
// only, of at most `most` bytes. 0 or a negative DOS error code.
std::int16_t keep_file(const DirectoryHandle& directory, const std::string& leaf, const std::string& source,
                       std::size_t most, KeptFile& out);

// The bytes of a regular file, at most `most` of them (a longer one is refused).
std::int16_t read_regular_file(const std::string& path, std::string& bytes, std::size_t most);
std::int16_t read_regular_file_at(const DirectoryHandle& directory, const std::string& leaf, std::string& bytes,
                                  std::size_t most);

// Writes the bytes over `leaf` in place (created 0600 when absent) and cuts it to their
// length, the first line last: no new file, so none freed, and nothing synced. A kill
// leaves the old first line until the rest is written; a power cut can leave any mix of
// old and new bytes, so what is written this way must carry its own sum.
std::int16_t rewrite_file_at(const DirectoryHandle& directory, const std::string& leaf, std::string_view bytes);
// Writes the bytes over the start of `leaf`, unsynced; a file that is not there is left so.
std::int16_t overwrite_start_at(const DirectoryHandle& directory, const std::string& leaf, std::string_view bytes);
// Removes `leaf` (gone already is no failure), then syncs the directory when asked.
std::int16_t remove_file_at(const DirectoryHandle& directory, const std::string& leaf, bool sync = true);
// Removes every file in the directory whose name starts with the prefix.
void remove_files_starting(const DirectoryHandle& directory, std::string_view prefix);

// A 64-bit FNV-1a sum of the bytes: enough to tell that a file was changed.
std::uint64_t content_checksum(std::string_view bytes);
// A 64-bit sum of the bytes taken eight at a time, each word multiplied in: as sure to
// tell a changed file, and several times faster than one byte at a time.
std::uint64_t word_checksum(std::string_view bytes);

}  // namespace bingo::platform
