#pragma once
// Replacing a host file durably: the new bytes go to a temporary beside the file, are
// synced, and only then renamed over it, so that a crash, a kill or a full disk leaves
// either the old file or the whole new one. The pieces are separate so that a transaction
// can write every temporary first and rename them all after its commit.

#include <cstdint>
#include <string>
#include <string_view>

namespace bingo::platform {

// The file a replacement lands on, and what the new file keeps of the old one.
struct ReplacementTarget {
  std::string path;       // the file replaced; for a symbolic link, the file it points to
  std::string directory;  // where the temporary is written, so that the rename stays in it
  bool had_old = false;   // a regular file is there: its owner and mode are kept
  // The host's owner, group and mode bits as POSIX numbers them (Windows keeps none of
  // them for a file: there they stay 0 and the new file takes its directory's rights).
  std::uint32_t owner = 0;
  std::uint32_t group = 0;
  std::uint32_t mode = 0;
};

// Where a replacement of the host entry at `host_path` lands. A sysop may link a bulletin
// into the board's directory: a rename over the link would cut it, so the file it points
// to is the one replaced (a dangling link is replaced by a file). A file that may not be
// written is not replaced, as DOS will not create a file over a read-only one.
// 0 or a negative DOS error code.
std::int16_t replacement_target(const std::string& host_path, ReplacementTarget& out);

// ".bingo-<pid>-<serial>-<16 random hex digits>.tmp" in the directory: a new name each call.
std::string temporary_path(const std::string& directory, std::uint32_t serial);
// Whether a directory entry's name is one of ours, ".bingo-*.tmp".
bool is_temporary_name(std::string_view leaf);

// Creates the temporary (which must not exist yet) with the old file's owner and mode,
// writes the bytes and syncs them. On failure nothing of the temporary is left.
std::int16_t write_temporary(const std::string& temporary, const ReplacementTarget& target,
                             std::string_view bytes);

// Puts `from` in the place of `to`, replacing what is there in one step: rename(2); on
// Windows MoveFileExW, replacing and written through to the disk before it returns.
// 0 or a negative DOS error code.
std::int16_t rename_over(const std::string& from, const std::string& to);

// Makes the creations, renames and deletions in a directory survive a power cut. Some
// file systems cannot sync a directory (or it cannot be opened to be synced); that is no
// failure. 0, or the DOS error of a sync that failed (an I/O error).
std::int16_t sync_directory(const std::string& directory);

// Deletes every temporary (".bingo-*.tmp") in a directory, whoever made it: called under
// the game directory's lock, when no run of ours can still be writing one; how many.
int remove_stale_temporaries(const std::string& directory);

}  // namespace bingo::platform
