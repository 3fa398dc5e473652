#include "platform/files/privileges.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bingo::platform {

namespace {

struct Account {
  uid_t uid = 0;
  gid_t gid = 0;
  std::string name;
  bool known = false;  // has an entry in the user database
};

bool account_of(uid_t uid, gid_t gid, Account& out) {
  out = Account{uid, gid, std::to_string(uid), false};
  if (const passwd* entry = ::getpwuid(uid)) {
    out.name = entry->pw_name;
    out.known = true;
  }
  return true;
}

bool named_account(const std::string& text, Account& out) {
  if (const passwd* entry = ::getpwnam(text.c_str())) {
    out = Account{entry->pw_uid, entry->pw_gid, entry->pw_name, true};
    return true;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long number = std::strtoul(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || errno != 0) return false;
  const passwd* entry = ::getpwuid(static_cast<uid_t>(number));
  out = Account{static_cast<uid_t>(number), entry ? entry->pw_gid : static_cast<gid_t>(number),
                entry ? entry->pw_name : text, entry != nullptr};
  return true;
}

PrivilegeChange failed(const std::string& account, const std::string& what) {
  PrivilegeChange change;
  change.kind = PrivilegeChange::Kind::Failed;
  change.account = account;
  change.error = what + ": " + std::strerror(errno);
  return change;
}

}  // namespace

PrivilegeChange give_up_root(const std::string& directory, const char* run_as) {
  PrivilegeChange change;
  if (::geteuid() != 0 && ::getuid() != 0) return change;
  Account account;
  if (run_as != nullptr && *run_as != '\0') {
    if (!named_account(run_as, account)) {
      errno = ENOENT;
      return failed(run_as, "no such account");
    }
  } else {
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0) return failed("the owner of " + directory, "stat");
    if (info.st_uid == 0) {
      change.kind = PrivilegeChange::Kind::KeptRoot;
      change.account = "root";
      return change;
    }
    account_of(info.st_uid, info.st_gid, account);
  }
  change.account = account.name;
  if (account.uid == 0) {
    change.kind = PrivilegeChange::Kind::KeptRoot;
    return change;
  }
  // Groups first, while root may still set them; then the group, then the user.
  const int groups_set = account.known ? ::initgroups(account.name.c_str(), account.gid)
                                       : ::setgroups(1, &account.gid);
  if (groups_set != 0) return failed(account.name, "setgroups");
  if (::setgid(account.gid) != 0) return failed(account.name, "setgid");
  if (::setuid(account.uid) != 0) return failed(account.name, "setuid");
  // The switch must hold: no way back to root, and every id the account's.
  errno = EPERM;
  if (::setuid(0) == 0 || ::getuid() != account.uid || ::geteuid() != account.uid || ::getgid() != account.gid ||
      ::getegid() != account.gid) {
    return failed(account.name, "the switch did not hold");
  }
  change.kind = PrivilegeChange::Kind::Switched;
  return change;
}

}  // namespace bingo::platform
