#pragma once
// Listings of host directories kept for a stretch of name lookups. Finding the host file a
// DOS name means takes a listing of its directory whenever no entry has the name's exact
// spelling (every file not there yet, every name in another case), and a night that plans
// its writes looks up the same few directories a dozen times. While held, a directory is
// listed once and its names reused for as long as the directory's own stamp (inode, change
// and modification times, size, link count) is unchanged; the file system that holds
// them forgets them at each change it makes itself. The names are only candidates: each
// one a lookup chooses is still checked on the disk.

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bingo::platform {

class HeldListings {
 public:
  void hold() { held_ = true; }
  void release() {
    held_ = false;
    listings_.clear();
  }
  void forget() { listings_.clear(); }
  // Every name in `directory` ("." and ".." left out), listed now or earlier while held;
  // nullptr when not held or when the directory cannot be listed, and the caller lists it.
  const std::vector<std::string>* names_of(const std::string& directory);

 private:
  struct Stamp {
    dev_t device = 0;
    ino_t inode = 0;
    std::int64_t modified_seconds = 0;
    std::int64_t modified_nanoseconds = 0;
    std::int64_t changed_seconds = 0;
    std::int64_t changed_nanoseconds = 0;
    off_t size = 0;
    nlink_t links = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  struct Listing {
    std::string directory;
    Stamp stamp;
    std::vector<std::string> names;
  };
  bool held_ = false;
  std::vector<Listing> listings_;
};

// Every name in a host directory, "." and ".." left out; false when it cannot be listed.
bool list_names(const std::string& directory, std::vector<std::string>& names);

}  // namespace bingo::platform
