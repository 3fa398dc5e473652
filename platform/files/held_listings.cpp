/*
 * Answers a lookup from memory when a fresh stat of the directory equals the stamp stored with its
 * names, and otherwise lists it again into the same entry.
 */
#include "platform/files/held_listings.h"

#include <string_view>

#include <dirent.h>
#include <sys/stat.h>

namespace bingo::platform {

bool list_names(const std::string& directory, std::vector<std::string>& names) {
  names.clear();
  DIR* listing = ::opendir(directory.c_str());
  if (listing == nullptr) return false;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return true;
}

// The pointer leads into listings_, so it is good only until a later call adds, refills or erases
// an entry, or release() or forget() clears them.
const std::vector<std::string>* HeldListings::names_of(const std::string& directory) {
  if (!held_) return nullptr;
  struct stat info {};
  if (::stat(directory.c_str(), &info) != 0) return nullptr;
  const Stamp stamp{info.st_dev,         info.st_ino,          info.st_mtim.tv_sec, info.st_mtim.tv_nsec,
                    info.st_ctim.tv_sec, info.st_ctim.tv_nsec, info.st_size,        info.st_nlink};
  auto listing = listings_.begin();
  while (listing != listings_.end() && listing->directory != directory) ++listing;
  if (listing != listings_.end() && listing->stamp == stamp) return &listing->names;
  if (listing == listings_.end()) {
    listing = listings_.insert(listings_.end(), Listing{directory, stamp, {}});
  }
  // The stamp is taken before the listing: a change made while it is listed shows as a
  // new stamp at the next lookup.
  listing->stamp = stamp;
  if (!list_names(directory, listing->names)) {
    // Left in, the entry would pair the new stamp with emptied names, and the next lookup could
    // take the directory for an empty one.
    listings_.erase(listing);
    return nullptr;
  }
  return &listing->names;
}

}  // namespace bingo::platform
