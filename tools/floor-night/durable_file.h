#pragma once
// Whole-file reads, and the least a night must do for its files to survive a power cut as
// one, on a file system that keeps no order of its own, beside a door that writes the same
// files without a lock: each new file written beside its target and synced once; each old
// file kept as a hard link beside it; every file read proved unchanged (the old ones
// through their links); a record of the renames written, every directory that gained a
// name synced and the record synced; then all renamed into place, each kept file looked at
// once more, each directory synced again, and the kept files and the record removed and
// the record's directory synced.
// Given a state directory, it also keeps the night for an undo as a night must: before the
// renames the last night's record voided in place and its kept files removed, each old file
// linked into the state directory and summed, every file read summed; once in place, the
// record of it all rewritten in place, unsynced (it carries its own sum).

#include <string>
#include <vector>

namespace floor_night {

// The whole file, or false when it cannot be read.
bool read_whole_file(const std::string& path, std::string& bytes);

class DurableFiles {
 public:
  // What was read at the path, for the commit to prove unchanged.
  void note_read(const std::string& path, const std::string& bytes);
  // Writes and syncs the new bytes beside the file; false on failure (nothing renamed).
  bool add(const std::string& path, const std::string& bytes);
  // Where the night is kept for an undo; none when never called.
  void keep_for_undo(const std::string& state_directory) { undo_place_ = state_directory; }
  // Records the renames, makes them and removes the record, with the syncs above.
  bool commit();
  ~DurableFiles();

 private:
  struct Pending {
    std::string temporary;
    std::string target;
    std::string kept;  // "" when nothing was there
  };
  struct Read {
    std::string path;
    std::string bytes;
  };
  const Read* read_of(const std::string& path) const;
  bool keep_and_prove();
  bool keep_for_undo_before_renames();
  bool keep_for_undo_in_place();
  std::vector<Pending> pending_;
  std::vector<Read> read_;
  std::string undo_place_;
  int undo_directory_ = -1;
  std::string undo_record_;
};

}  // namespace floor_night
