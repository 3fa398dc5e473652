#pragma once
// A committed night keeps what it replaced and deleted, as it stood before the night, and
// a record of what it wrote, so that `numdraw --undo` can take the night back. They lie
// outside the game directory (DOS would list any name put there, even a dot-file), in a
// state directory of the account, one directory per game directory:
//   BINGO_STATE_DIR, else $STATE_DIRECTORY (systemd's StateDirectory=), else
//   $XDG_STATE_HOME/bingo, else ~/.local/state/bingo (for an account without a home that
//   root's run became, /var/lib/bingo/ACCOUNT); then the game directory's key.
// An old file is kept as a hard link made before the night's renames (no byte copied),
// or as a copy where the file system refuses the link. Only the last night is kept: the
// next one replaces its record and files.

#include <functional>
#include <string>
#include <vector>

#include "numdraw/keeping/night_record.h"
#include "numdraw/night/night.h"
#include "platform/files/commit_observer.h"
#include "platform/files/kept_files.h"

namespace bingo::numdraw {

struct KeepPlace {
  std::string root;     // the state directory, "" when none could be found
  std::string trouble;  // why none was found
};
// Where root makes the state directory of an account without a home, before it becomes
// that account: one directory per account in it.
inline constexpr const char* kHomelessStateRoot = "/var/lib/bingo";
// `homeless`: the directory made there for the account the run became, "" when it has a
// home (or the run was not started as root).
KeepPlace keep_place_from_environment(const std::function<const char*(const char*)>& environment,
                                      const std::string& homeless = "");

// The name of a game directory's own directory under the state directory: its path, the
// bytes other than letters, digits, "." and "_" written as %XX, shortened with a sum of
// the whole path where it would be too long for one name.
std::string keep_key(const std::string& game_directory);

// Opens the game directory's own directory under the state directory; 0 or a negative
// DOS error code, with `failed` the path that failed.
std::int16_t open_keep_directory(const Night& night, bool create, platform::DirectoryHandle& out,
                                 std::string& failed);

// The host names of the files in the game directory that are game files, the high scores
// or their bulletins.
std::vector<std::string> night_files_in(const std::string& directory);

// Watches the night's commit: before its renames, drops the last night's record and
// keeps every old file; once the night is in place, writes tonight's record.
class NightKeep : public platform::CommitObserver {
 public:
  explicit NightKeep(const Night& night);
  // Whether this night is to be kept at all (a test's night sets no place).
  bool wanted() const { return wanted_; }
  void before_renames(const std::vector<platform::CommittedStep>& steps) override;
  void in_place() override;
  // After the commit: "" when the night can be taken back, else why not.
  const std::string& trouble() const { return trouble_; }
  bool kept() const { return kept_; }
  // Whether the night came as far as its renames.
  bool committed() const { return committed_; }

 private:
  void fail(const std::string& why);

  const Night& night_;
  bool wanted_ = false;
  bool kept_ = false;
  bool committed_ = false;
  std::string trouble_;
  platform::DirectoryHandle directory_;
  NightRecord record_;
};

// Says once, after the commit, when the night that was written cannot be taken back.
void tell_night_keep(Night& night, const NightKeep& keep);

}  // namespace bingo::numdraw
