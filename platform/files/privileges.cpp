#include "platform/files/privileges.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/shown_text.h"

namespace bingo::platform {

namespace {

struct Account {
  uid_t uid = 0;
  gid_t gid = 0;
  std::string name;
  bool known = false;  // has an entry in the account database
};

// An account without an entry keeps its number and gets the group nogroup alone: no group
// it was never given, and none of root's.
bool unknown_account(uid_t uid, Account& out, std::string& error) {
  const group* nogroup = ::getgrnam("nogroup");
  if (nogroup == nullptr) {
    error = "the account has no entry and there is no group nogroup";
    return false;
  }
  out = Account{uid, nogroup->gr_gid, std::to_string(uid), false};
  return true;
}

bool account_of_uid(uid_t uid, Account& out, std::string& error) {
  if (const passwd* entry = ::getpwuid(uid)) {
    out = Account{entry->pw_uid, entry->pw_gid, entry->pw_name, true};
    return true;
  }
  return unknown_account(uid, out, error);
}

// A user id as BINGO_RUN_AS may give it: digits only, and a value a uid_t holds without
// wrapping; the largest, (uid_t)-1, means "no change" to setuid and names nobody.
bool parse_uid(std::string_view text, uid_t& uid) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos) return false;
  unsigned long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return false;
  if (value >= static_cast<unsigned long long>(static_cast<uid_t>(-1))) return false;
  uid = static_cast<uid_t>(value);
  return true;
}

bool named_account(const std::string& text, Account& out, std::string& error) {
  if (const passwd* entry = ::getpwnam(text.c_str())) {
    out = Account{entry->pw_uid, entry->pw_gid, entry->pw_name, true};
    return true;
  }
  uid_t uid = 0;
  if (!parse_uid(text, uid)) {
    error = "no such account";
    return false;
  }
  return account_of_uid(uid, out, error);
}

std::string user_name(uid_t uid) {
  const passwd* entry = ::getpwuid(uid);
  return entry != nullptr ? std::string(entry->pw_name) : std::to_string(uid);
}

std::string group_name(gid_t gid) {
  const group* entry = ::getgrgid(gid);
  return entry != nullptr ? std::string(entry->gr_name) : std::to_string(gid);
}

constexpr mode_t kWritableByOthers = S_IWGRP | S_IWOTH;

// Who besides root can change the entries of a directory, or "" for nobody. In a sticky
// directory nobody else may rename or delete root's own entries (only their owner may),
// so it is passed for the directories above the game directory, all of which must be
// root's.
std::string writers_of(const struct stat& info, bool sticky_protects) {
  if (info.st_uid != 0) return "the account " + user_name(info.st_uid);
  if ((info.st_mode & kWritableByOthers) == 0 || (sticky_protects && (info.st_mode & S_ISVTX) != 0)) return "";
  if ((info.st_mode & S_IWOTH) != 0) return "everyone";
  return "the group " + group_name(info.st_gid);
}

PrivilegeChange failed(PrivilegeChange change, const std::string& account, const std::string& what) {
  change.kind = PrivilegeChange::Kind::Failed;
  change.account = account;
  change.error = what;
  return change;
}

PrivilegeChange refused(PrivilegeChange change, std::string writers, std::string writable) {
  change.kind = PrivilegeChange::Kind::Refused;
  change.writers = std::move(writers);
  change.writable = std::move(writable);
  return change;
}

std::string current_directory() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()) != nullptr) return buffer.data();
    if (errno != ERANGE || buffer.size() > (1u << 20)) return "";
    buffer.resize(buffer.size() * 2);
  }
}

PrivilegeChange switch_to(PrivilegeChange change, const Account& account) {
  change.account = account.name;
  // Groups first, while root may still set them; then the group, then the user.
  const int groups_set = account.known ? ::initgroups(account.name.c_str(), account.gid)
                                       : ::setgroups(1, &account.gid);
  if (groups_set != 0) return failed(change, account.name, std::string("setgroups: ") + std::strerror(errno));
  if (::setgid(account.gid) != 0) return failed(change, account.name, std::string("setgid: ") + std::strerror(errno));
  if (::setuid(account.uid) != 0) return failed(change, account.name, std::string("setuid: ") + std::strerror(errno));
  // The switch must hold: no way back to root, and every id, real, effective and saved,
  // the account's.
  uid_t real = 0, effective = 0, saved = 0;
  gid_t real_group = 0, effective_group = 0, saved_group = 0;
  if (::setuid(0) == 0 || ::getresuid(&real, &effective, &saved) != 0 ||
      ::getresgid(&real_group, &effective_group, &saved_group) != 0 || real != account.uid ||
      effective != account.uid || saved != account.uid || real_group != account.gid ||
      effective_group != account.gid || saved_group != account.gid) {
    return failed(change, account.name, "the switch did not hold");
  }
  change.kind = PrivilegeChange::Kind::Switched;
  return change;
}

}  // namespace

std::string who_can_change(const std::string& directory, std::string& writable) {
  // Each directory from the root down: a name in one that others can write could be
  // replaced, and everything below it with it. The directory itself must be root's alone.
  std::vector<std::string> steps{"/"};
  for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    steps.push_back(directory.substr(0, slash));
    if (slash == std::string::npos) break;
  }
  for (std::size_t i = 0; i < steps.size(); ++i) {
    struct stat info {};
    const bool last = i + 1 == steps.size();
    std::string writers;
    if (directory.empty() || directory.front() != '/' || ::lstat(steps[i].c_str(), &info) != 0 ||
        !S_ISDIR(info.st_mode)) {
      writers = "someone";
    } else {
      writers = writers_of(info, !last);
    }
    if (!writers.empty()) {
      writable = steps[i];
      return writers;
    }
  }
  return "";
}

PrivilegeChange give_up_root(const char* run_as) {
  PrivilegeChange change;
  if (::geteuid() != 0 && ::getuid() != 0) {
    change.directory = current_directory();
    return change;
  }
  // The directory is opened once and judged by what was opened; the current directory is
  // that same directory, so every plain name the program uses later resolves in it.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  struct stat opened {};
  const bool have_directory = fd >= 0 && ::fstat(fd, &opened) == 0;
  if (fd >= 0) ::close(fd);
  change.directory = current_directory();
  const std::string named = run_as != nullptr ? run_as : "";
  if (!have_directory || change.directory.empty()) {
    return failed(change, named.empty() ? "the owner of the current directory" : named,
                  "the current directory cannot be opened");
  }

  std::string error;
  Account account;
  if (!named.empty()) {
    if (!named_account(named, account, error)) return failed(change, named, error);
    if (account.uid != 0) return switch_to(change, account);
  } else if (opened.st_uid != 0) {
    if (!account_of_uid(opened.st_uid, account, error)) return failed(change, user_name(opened.st_uid), error);
    return switch_to(change, account);
  }
  // Root, by the rule or by name: only where root alone can change what the run reads.
  change.root_named = !named.empty();
  if (std::string writers = writers_of(opened, false); !writers.empty()) {
    return refused(change, std::move(writers), change.directory);
  }
  std::string writable;
  if (std::string writers = who_can_change(change.directory, writable); !writers.empty()) {
    return refused(change, std::move(writers), std::move(writable));
  }
  // The path checked must name the directory opened and judged.
  struct stat reached {};
  if (::stat(change.directory.c_str(), &reached) != 0 || reached.st_dev != opened.st_dev ||
      reached.st_ino != opened.st_ino) {
    return refused(change, "someone", change.directory);
  }
  change.kind = PrivilegeChange::Kind::KeptRoot;
  change.account = "root";
  return change;
}

std::string privilege_problem(std::string_view program, const PrivilegeChange& change) {
  const std::string name(program);
  if (change.kind == PrivilegeChange::Kind::Failed) {
    return shown_host_text(name + ": started as root, could not run as " + change.account + " (" + change.error +
                           "); nothing was done") +
           "\n";
  }
  if (change.kind != PrivilegeChange::Kind::Refused) return "";
  std::string first = change.root_named ? name + ": BINGO_RUN_AS names root, but " + change.directory
                                        : name + ": started as root in " + change.directory;
  if (change.writable == change.directory) {
    first += (change.root_named ? " can be written by " : ", which can be written by ") + change.writers;
  } else {
    first += (change.root_named ? " can be replaced by " : ", which can be replaced by ") + change.writers +
             " (who can write " + change.writable + ")";
  }
  first += ": nothing was read or written.";
  return shown_host_text(first) + "\n" + name + ": set BINGO_RUN_AS to the account the door runs as, or run " +
         name + " as that account.\n";
}

}  // namespace bingo::platform
