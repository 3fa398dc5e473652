#pragma once
// The entries of one host directory as the host spells them, with their inodes, for a
// caller that looks for files of its own among them (every spelling of a name, a hard link
// to one of them).

#include <cstdint>
#include <string>
#include <vector>

namespace bingo::platform {

struct ListedEntry {
  std::string name;
  std::uint64_t inode = 0;
};

// Every entry readdir gives, "." and ".." among them, in the directory's own order; none
// for a directory that cannot be opened.
std::vector<ListedEntry> list_directory(const std::string& directory);
// The same, telling a directory that could not be listed from an empty one: 0, or the
// negative DOS error of the open or of a readdir that failed (`entries` is then empty).
std::int16_t list_directory(const std::string& directory, std::vector<ListedEntry>& entries);

}  // namespace bingo::platform
