#pragma once
// Whole-file reads, and the least a night must do for its files to survive a power cut as
// one, on a file system that keeps no order of its own: each new file written beside its
// target and synced once, a record of the renames written, every directory that gained a
// name synced and the record synced; then all renamed into place, each directory synced
// again, and the record removed and its directory synced.

#include <string>
#include <vector>

namespace floor_night {

// The whole file, or false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& bytes);

class DurableFiles {
 public:
  // Writes and syncs the new bytes beside the file; false on failure (nothing renamed).
  bool add(const std::string& path, const std::string& bytes);
  // Records the renames, makes them and removes the record, with the syncs above.
  bool commit();
  ~DurableFiles();

 private:
  struct Pending {
    std::string temporary;
    std::string target;
  };
  std::vector<Pending> pending_;
};

}  // namespace floor_night
