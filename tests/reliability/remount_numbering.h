#pragma once
// A directory tree given new inode numbers, as a remount gives them: the Linux FAT driver
// numbers its inodes when it mounts, and FUSE's high-level library hands out node numbers
// as names are looked up, from 1 again at each mount. What a remount keeps is kept: the
// names, the bytes, each entry's mode and times, and which names are hard links to one
// file. The tree is copied beside itself while the old one still stands, so no new number
// can be an old one, and then renamed over it.
//
// A remount may also give the volume a new device number (FUSE and btrfs subvolumes take
// one at mount time); a directory cannot get one without a mount of its own, which the
// FAT tests do. The copies get a new change time (ctime), which a remount keeps: nothing a
// program may rely on across a reboot.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <utility>

#include "support/host_files.h"

namespace bingo::reliability {

namespace remount_detail {

using Copied = std::map<std::pair<dev_t, ino_t>, std::filesystem::path>;  // each file's first copy

// `from` copied to `to` with what a remount keeps; "" or what failed.
inline std::string copy_entry(const std::filesystem::path& from, const std::filesystem::path& to, Copied& copied) {
  auto failed = [](const char* what, const std::filesystem::path& path) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
  };
  struct stat info {};
  if (::lstat(from.c_str(), &info) != 0) return failed("lstat", from);
  if (S_ISDIR(info.st_mode)) {
    if (::mkdir(to.c_str(), 0700) != 0) return failed("mkdir", to);
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(from, ec)) {
      std::string error = copy_entry(entry.path(), to / entry.path().filename(), copied);
      if (!error.empty()) return error;
    }
    if (ec) return "listing " + from.string() + ": " + ec.message();
  } else if (S_ISREG(info.st_mode)) {
    const auto first = copied.find({info.st_dev, info.st_ino});
    if (first != copied.end()) {
      // A second name of a file copied already: a remount keeps it one file.
      return ::link(first->second.c_str(), to.c_str()) == 0 ? std::string() : failed("link", to);
    }
    bingo::testing::write_host_file(to, bingo::testing::read_host_file(from));
    copied[{info.st_dev, info.st_ino}] = to;
  } else if (S_ISLNK(info.st_mode)) {
    std::error_code ec;
    std::filesystem::copy_symlink(from, to, ec);
    if (ec) return "copying the link " + from.string() + ": " + ec.message();
  } else {
    return "no way to renumber " + from.string() + ", which is neither a file, a directory nor a link";
  }
  if (!S_ISLNK(info.st_mode) && ::chmod(to.c_str(), info.st_mode & 07777) != 0) return failed("chmod", to);
  // Last, so that a directory's time is not that of the names just made in it.
  const timespec times[2] = {info.st_atim, info.st_mtim};
  if (::utimensat(AT_FDCWD, to.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) return failed("utimensat", to);
  return "";
}

}  // namespace remount_detail

// Every entry of the tree, `root` itself included, given a new inode number; "" or what
// failed.
inline std::string renumber_as_a_remount(const std::filesystem::path& root) {
  const std::filesystem::path copy = root.parent_path() / (root.filename().string() + ".remounted");
  remount_detail::Copied copied;
  std::string error = remount_detail::copy_entry(root, copy, copied);
  std::error_code ec;
  if (!error.empty()) {
    std::filesystem::remove_all(copy, ec);
    return error;
  }
  std::filesystem::remove_all(root, ec);
  if (ec) return "removing " + root.string() + ": " + ec.message();
  std::filesystem::rename(copy, root, ec);
  if (ec) return "renaming the copy to " + root.string() + ": " + ec.message();
  return "";
}

// What a remount keeps of each entry below `root` (by its path there, "" for the root):
// its type and mode, link count, modification time and bytes; and the inode numbers of
// all, which it does not keep.
struct TreeLook {
  std::map<std::string, std::string> kept;
  std::set<ino_t> inodes;
};

inline TreeLook tree_look(const std::filesystem::path& root) {
  TreeLook look;
  auto add = [&look](const std::string& name, const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
      look.kept[name] = "unreadable";
      return;
    }
    std::string& kept = look.kept[name];
    kept = std::to_string(info.st_mode) + " " + std::to_string(info.st_nlink) + " " + std::to_string(info.st_mtim.tv_sec) +
           "." + std::to_string(info.st_mtim.tv_nsec);
    if (S_ISREG(info.st_mode)) kept += " " + bingo::testing::read_host_file(path);
    look.inodes.insert(info.st_ino);
  };
  add("", root);
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ec)) {
    add(std::filesystem::relative(entry.path(), root).string(), entry.path());
  }
  return look;
}

}  // namespace bingo::reliability
