/*
 * Lists a directory through readdir, all or nothing: an error part-way empties the list, and the
 * one-argument form returns that empty list without the error.
 */
#include "platform/files/directory_listing.h"

#include <dirent.h>

#include <cerrno>

#include "platform/files/dos_files.h"

namespace bingo::platform {

std::vector<ListedEntry> list_directory(const std::string& directory) {
  std::vector<ListedEntry> entries;
  list_directory(directory, entries);
  return entries;
}

std::int16_t list_directory(const std::string& directory, std::vector<ListedEntry>& entries) {
  entries.clear();
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return dos_error_from_errno(errno);
  // readdir returns null both at the end and on failure, and only errno tells them apart; it is
  // cleared again after each push_back, which may change it.
  errno = 0;
  while (const dirent* entry = ::readdir(listing)) {
    entries.push_back({entry->d_name, static_cast<std::uint64_t>(entry->d_ino)});
    errno = 0;
  }
  // Saved before closedir, which may set errno itself.
  const int failed = errno;
  ::closedir(listing);
  if (failed == 0) return 0;
  entries.clear();
  return dos_error_from_errno(failed);
}

}  // namespace bingo::platform
