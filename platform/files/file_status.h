#pragma once
// What the host tells of one file without opening it: whether it is there, which file it
// is (its device and inode, the same for every name and link that leads to it) and its
// size. The game asks this to tell one file reached two ways, and whether a file was
// replaced while it waited.

#include <cstdint>
#include <string>

namespace bingo::platform {

struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

struct FileStatus {
  bool exists = false;      // false when the host could not tell (not there, no permission)
  FileIdentity identity;    // zero when it does not exist
  std::uint64_t size = 0;
};

// Follow: a symbolic link tells of the file it leads to. Own: of the link itself.
enum class Links { Follow, Own };
FileStatus file_status(const std::string& path, Links links);
// The same of an open descriptor (standard output, standard error).
FileStatus descriptor_status(int descriptor);

}  // namespace bingo::platform
