/*
 * Collects a directory's names and inodes with one pass of readdir, unsorted and unfiltered; an
 * unopenable directory and an empty result look alike to callers.
 */
#include "platform/files/directory_listing.h"

#include <dirent.h>

namespace bingo::platform {

std::vector<ListedEntry> list_directory(const std::string& directory) {
  std::vector<ListedEntry> entries;
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return entries;
  while (const dirent* entry = ::readdir(listing)) {
    entries.push_back({entry->d_name, static_cast<std::uint64_t>(entry->d_ino)});
  }
  ::closedir(listing);
  return entries;
}

}  // namespace bingo::platform
