#include "platform/files/privileges.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <climits>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "platform/files/shown_text.h"
#include "platform/host/host_path.h"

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

// The entries of a POSIX ACL as the kernel keeps it in system.posix_acl_access: a 4-byte
// version (2), then 8-byte entries of a tag, the permissions and an id, little-endian.
struct AclEntry {
  std::uint16_t tag = 0;
  std::uint16_t permissions = 0;
  std::uint32_t id = 0;
};
constexpr std::uint16_t kAclUser = 0x02, kAclGroupOwner = 0x04, kAclGroup = 0x08, kAclMask = 0x10, kAclOther = 0x20;
constexpr std::uint16_t kAclWrite = 0x02;

// The extended entries of the directory's ACL; none when it has only the mode's three.
std::vector<AclEntry> acl_of(const std::string& path) {
  std::vector<AclEntry> entries;
  unsigned char bytes[4 + 8 * 64];
  const ssize_t length = ::getxattr(path.c_str(), "system.posix_acl_access", bytes, sizeof bytes);
  if (length < 4) return entries;
  const auto number = [&](std::size_t at, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = size; i-- > 0;) value = (value << 8) | bytes[at + i];
    return value;
  };
  for (std::size_t at = 4; at + 8 <= static_cast<std::size_t>(length); at += 8) {
    entries.push_back({static_cast<std::uint16_t>(number(at, 2)), static_cast<std::uint16_t>(number(at + 2, 2)),
                       number(at + 4, 4)});
  }
  return entries;
}

// Who besides root and `allowed` can change the entries of the directory at `path`: its
// owner, an account or a group an ACL entry lets write, its group, everyone; "" for
// nobody. With an ACL the mode's group bits are the ACL's mask, not the group's own right.
std::string writers_besides(const std::string& path, const struct stat& info, uid_t allowed) {
  if (info.st_uid != 0 && info.st_uid != allowed) return "the account " + user_name(info.st_uid);
  if ((info.st_mode & S_IWOTH) != 0) return "everyone";
  const std::vector<AclEntry> acl = acl_of(path);
  bool mask_writes = true;
  for (const AclEntry& entry : acl) {
    if (entry.tag == kAclMask) mask_writes = (entry.permissions & kAclWrite) != 0;
  }
  for (const AclEntry& entry : acl) {
    if ((entry.permissions & kAclWrite) == 0 || !mask_writes) continue;
    if (entry.tag == kAclUser && entry.id != 0 && entry.id != allowed) {
      return "the account " + user_name(entry.id) + " (by an entry of the directory's ACL)";
    }
    if (entry.tag == kAclGroup) return "the group " + group_name(entry.id) + " (by an entry of the directory's ACL)";
    if (entry.tag == kAclGroupOwner) return "the group " + group_name(info.st_gid);
    if (entry.tag == kAclOther) return "everyone";
  }
  if (acl.empty() && (info.st_mode & S_IWGRP) != 0) return "the group " + group_name(info.st_gid);
  return "";
}

// Who besides root and `allowed` can put another directory in place of the one `path`
// names, by writing a directory along it, with that directory in `writable`; "" when
// nobody can. Each directory from the root down is judged as it is reached (through any
// link); in a sticky one only its owner and the owner of an entry may rename the entry,
// so there it is the next entry's owner that counts.
std::string path_writers(const std::string& path, uid_t allowed, std::string& writable) {
  if (path.empty() || path.front() != '/') {
    writable = path;
    return "someone";
  }
  std::vector<std::string> steps{"/"};
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    if (slash != 1) steps.push_back(path.substr(0, slash));
    if (slash == std::string::npos) break;
  }
  for (std::size_t i = 0; i + 1 < steps.size(); ++i) {
    struct stat info {};
    struct stat next {};
    std::string writers;
    if (::stat(steps[i].c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || ::lstat(steps[i + 1].c_str(), &next) != 0) {
      writers = "someone";
    } else if ((info.st_mode & S_ISVTX) != 0 && (next.st_uid == 0 || next.st_uid == allowed)) {
      if (info.st_uid != 0 && info.st_uid != allowed) writers = "the account " + user_name(info.st_uid);
    } else {
      writers = writers_besides(steps[i], info, allowed);
    }
    if (!writers.empty()) {
      writable = steps[i];
      return writers;
    }
  }
  return "";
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

// For an account without a home (useradd -M, or no entry at all): its own directory under
// `state_root`, made by root, the account's and 0700, so that what it keeps survives a
// reboot. An entry there already is left as it is; whoever uses it judges it. "" when the
// account has a home, or none could be made.
std::string state_directory_for(const Account& account, const std::string& state_root) {
  if (state_root.empty()) return "";
  if (account.known) {
    const passwd* entry = ::getpwuid(account.uid);
    struct stat home {};
    if (entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/' && ::stat(entry->pw_dir, &home) == 0) {
      return "";
    }
  }
  if (::mkdir(state_root.c_str(), 0755) != 0 && errno != EEXIST) return "";
  const int root = ::open(state_root.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (root < 0) return "";
  struct stat info {};
  const bool roots = ::fstat(root, &info) == 0 && info.st_uid == 0 && (info.st_mode & 022) == 0;
  const std::string leaf = account.name;
  bool made = roots;
  if (roots && ::mkdirat(root, leaf.c_str(), 0700) == 0 &&
      ::fchownat(root, leaf.c_str(), account.uid, account.gid, AT_SYMLINK_NOFOLLOW) != 0) {
    ::unlinkat(root, leaf.c_str(), AT_REMOVEDIR);
    made = false;
  }
  ::close(root);
  return made ? join_host_path(state_root, leaf) : "";
}

PrivilegeChange switch_to(PrivilegeChange change, const Account& account, const std::string& state_root) {
  change.account = account.name;
  change.state_directory = state_directory_for(account, state_root);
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

PrivilegeChange give_up_root(const char* run_as, const char* shell_directory, const std::string& state_root) {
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

  // The account the run becomes: the one named, else the directory's owner, else root.
  std::string error;
  Account account;
  if (!named.empty()) {
    if (!named_account(named, account, error)) return failed(change, named, error);
  } else if (opened.st_uid != 0) {
    if (!account_of_uid(opened.st_uid, account, error)) return failed(change, user_name(opened.st_uid), error);
  } else {
    account = Account{0, 0, "root", true};
  }
  change.root_named = !named.empty() && account.uid == 0;
  // The directory itself may be written by its owner alone, unless the sysop named the
  // account for a directory it shares with others; root's must be root's alone.
  if (account.uid == 0) {
    if (std::string writers = writers_of(opened, false); !writers.empty()) {
      return refused(change, std::move(writers), change.directory);
    }
  }
  if (named.empty() || account.uid == 0) {
    if (std::string writers = writers_besides(change.directory, opened, opened.st_uid); !writers.empty()) {
      return refused(change, std::move(writers), change.directory);
    }
  }
  // Every directory on the way to it, along its real path and along the path the shell
  // took when that names the same directory: whoever may write one of them could put
  // another directory, of another account or of root's, in its place.
  std::vector<std::string> paths{change.directory};
  struct stat reached {};
  std::string shell_path = shell_directory != nullptr ? shell_directory : "";
  while (shell_path.size() > 1 && shell_path.back() == '/') shell_path.pop_back();
  if (!shell_path.empty() && shell_path.front() == '/' && change.directory != shell_path &&
      ::stat(shell_path.c_str(), &reached) == 0 && reached.st_dev == opened.st_dev && reached.st_ino == opened.st_ino) {
    paths.push_back(shell_path);
  }
  for (const std::string& path : paths) {
    std::string writable;
    if (std::string writers = path_writers(path, account.uid, writable); !writers.empty()) {
      change.directory = path;
      return refused(change, std::move(writers), std::move(writable));
    }
  }
  // The path checked must name the directory opened and judged.
  if (::stat(change.directory.c_str(), &reached) != 0 || reached.st_dev != opened.st_dev ||
      reached.st_ino != opened.st_ino) {
    return refused(change, "someone", change.directory);
  }
  if (account.uid != 0) return switch_to(change, account, state_root);
  change.kind = PrivilegeChange::Kind::KeptRoot;
  change.account = "root";
  return change;
}

}  // namespace bingo::platform
