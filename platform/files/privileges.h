#pragma once
// Least privilege for a program started as root (from root's crontab, say). The game
// directory holds what callers type and whatever the door's account puts there; root's
// rights would let a link or a name planted there reach any file of the system. So,
// before it reads anything, the program opens the current directory, decides from that
// open directory who it runs as, and gives up root for that account:
//   - the account BINGO_RUN_AS names (a name, or a number that fits a user id): the way
//     for a directory the door shares with others;
//   - else a directory owned by another account, that only its owner can write: that
//     account, with its own groups from the account database (never the directory's
//     group, which the account may not be in); an owner without an account: its number,
//     the group nogroup and no other group;
//   - else a directory that root alone can write: root stays.
// A directory that others may write (its group, everyone, an ACL entry), and one that
// lies along a path someone but root and that account may change (its real path, or the
// path the shell took to it, PWD), stop the program before it reads anything: whoever can
// write there could put another account's directory, or root's, in its place. The
// current directory stays the one that was checked, so every plain name resolves in it.

#include <string>
#include <string_view>

namespace bingo::platform {

struct PrivilegeChange {
  enum class Kind {
    NotRoot,   // not started as root: nothing to give up
    Switched,  // now runs as `account`
    KeptRoot,  // the directory is root's alone (or BINGO_RUN_AS named root for it)
    Refused,   // root would run where others can plant files: the program must stop
    Failed,    // the account is unknown, or the switch could not be made or did not hold
  };
  Kind kind = Kind::NotRoot;
  std::string directory;  // the current directory's path ("" when it has none)
  std::string account;    // the account's name, or its number when it has none
  // Switched to an account without a home: the directory made for what it keeps, or "".
  std::string state_directory;
  std::string error;      // for Failed, what went wrong
  // For Refused: who besides root can change what the directory holds ("the group door",
  // "everyone", "the account door"), and the directory they can write (the game directory
  // itself or one above it, which lets them replace it).
  std::string writers;
  std::string writable;
  bool root_named = false;  // for Refused: BINGO_RUN_AS named root
};

// Who besides root can change what the absolute host `directory` holds, or put another
// directory in its place by changing one above it ("the account door", "the group door",
// "everyone", "someone" when it cannot be told), with the directory they can write in
// `writable`; "" when root alone can. A sticky directory above passes: nobody else may
// rename root's own entries in it.
std::string who_can_change(const std::string& directory, std::string& writable);

// `run_as`: the setting BINGO_RUN_AS, or nullptr/empty for the rule above; `shell_directory`:
// PWD, the path the shell took to the current directory (nullptr when unset);
// `state_root`: where an account without a home gets a directory of its own before the
// switch (PrivilegeChange::state_directory), "" for none.
PrivilegeChange give_up_root(const char* run_as, const char* shell_directory, const std::string& state_root = "");

// What `program` says on standard error for Refused and Failed, its control bytes
// blanked; "" for the other kinds.
std::string privilege_problem(std::string_view program, const PrivilegeChange& change);

}  // namespace bingo::platform
