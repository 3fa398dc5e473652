#pragma once
// Whole-file reads, and the least a night must do for its files to survive a power cut:
// each new file written beside its target and synced once, then all renamed into place,
// then each directory synced once so that the renames themselves are on disk.

#include <string>
#include <vector>

namespace floor_night {

// The whole file, or false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& bytes);

class DurableFiles {
 public:
  // Writes and syncs the new bytes beside the file; false on failure (nothing renamed).
  bool add(const std::string& path, const std::string& bytes);
  // Renames every file added into place and syncs each directory once.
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
