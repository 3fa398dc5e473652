#pragma once
// What the host tells of one file without opening it: whether it is there, which file it
// is (its device and inode, the same for every name and link that leads to it) and its
// size. The game asks this to tell one file reached two ways, and whether a file was
// replaced while it waited.

#include <cstdint>
#include <string>

namespace bingo::platform {

struct DeviceInode {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  friend bool operator==(const DeviceInode&, const DeviceInode&) = default;
};

struct FileStatus {
  bool exists = false;      // false when the host could not tell (not there, no permission)
  DeviceInode identity;    // zero when it does not exist
  std::uint64_t size = 0;
  std::uint32_t mode = 0;   // the permission bits (07777)
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  // When it does not exist: true for "nothing is there" (no such file), false when the host
  // could not tell (no permission to look, an I/O error); `error` then has its DOS code.
  bool absent = false;
  std::int16_t error = 0;
};

// Follow: a symbolic link tells of the file it leads to. Own: of the link itself.
enum class Links { Follow, Own };
FileStatus file_status(const std::string& path, Links links);
// The same of an open descriptor (standard output, standard error).
FileStatus descriptor_status(int descriptor);

// The account this process runs as (its effective user id).
std::uint32_t effective_account();
// That account's name from the account database, or its number when it has none.
std::string effective_account_name();
// That account's home directory from the account database, or "" when it has none.
std::string account_home_directory();

}  // namespace bingo::platform
