#pragma once
// Least privilege for a program started as root (from root's crontab, say). The game
// directory belongs to the door's account and holds what callers type; root's rights
// would let a link or a name planted there reach any file of the system. So, before it
// opens anything, the program takes on the owner and group of the game directory, or the
// account a setting names, and from then on reaches no further than that account could.

#include <sys/types.h>

#include <string>

namespace bingo::platform {

struct PrivilegeChange {
  enum class Kind {
    NotRoot,     // not started as root: nothing to give up
    Switched,    // now runs as `account`
    KeptRoot,    // the directory belongs to root, and no other account was named
    Failed,      // the switch could not be made or did not hold: the program must stop
  };
  Kind kind = Kind::NotRoot;
  std::string account;  // the account's name, or its number when it has none
  std::string error;    // for Failed, what went wrong
};

// `run_as`: the setting BINGO_RUN_AS (a user name or number), or nullptr/empty for the
// owner of `directory`.
PrivilegeChange give_up_root(const std::string& directory, const char* run_as);

}  // namespace bingo::platform
