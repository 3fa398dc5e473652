#pragma once
// Files that cannot be read, made without privileges or a tracer, for the tables that
// hold every reader to the rule that only "no such file" is a file that is not there: a
// name that is a directory, a link that leads to itself (ELOOP), a link whose reads fail
// with EIO, a link that leads nowhere, and a process with no descriptor to spare (EMFILE).

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/host_files.h"

namespace bingo::testing {

// The ways a file of a scratch directory is made unreadable (or made absent).
enum class Unreadable {
  NotThere,      // nothing of that name
  Directory,     // a directory of that name (EISDIR, or access denied on DOS)
  LinkLoop,      // a link to itself (ELOOP)
  FailingReads,  // a link to /proc/self/mem: it opens, and its first read gives EIO
  Dangling,      // a link to a name that is not there: no file to read
};

inline const char* name_of(Unreadable way) {
  switch (way) {
    case Unreadable::NotThere: return "not there";
    case Unreadable::Directory: return "a directory";
    case Unreadable::LinkLoop: return "a link to itself";
    case Unreadable::FailingReads: return "a link whose reads fail";
    case Unreadable::Dangling: return "a link that leads nowhere";
  }
  return "";
}

// Puts `way` at `path`, which must not be there yet.
inline void make_unreadable(const std::filesystem::path& path, Unreadable way) {
  switch (way) {
    case Unreadable::NotThere: break;
    case Unreadable::Directory: std::filesystem::create_directory(path); break;
    case Unreadable::LinkLoop: std::filesystem::create_symlink(path.filename(), path); break;
    // Address 0 of the reader's own memory is never mapped.
    case Unreadable::FailingReads: std::filesystem::create_symlink("/proc/self/mem", path); break;
    case Unreadable::Dangling: std::filesystem::create_symlink(path.filename().string() + ".gone", path); break;
  }
}

// Every entry of a directory, described without reading through a link or into a
// directory: "name: bytes" for a file, "name -> target" for a link, "name/" for a
// directory; in the order of the names.
inline std::vector<std::string> described_entries(const std::filesystem::path& dir) {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink()) {
      entries.push_back(name + " -> " + std::filesystem::read_symlink(entry.path()).string());
    } else if (entry.is_directory()) {
      entries.push_back(name + "/");
    } else {
      entries.push_back(name + ": " + read_host_file(entry.path()));
    }
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// While it lives, the process has no descriptor to spare: every open, and every listing
// of a directory, fails with EMFILE. Nothing that must open a file (a test's own output)
// may run meanwhile.
class NoFreeDescriptor {
 public:
  NoFreeDescriptor() {
    ::getrlimit(RLIMIT_NOFILE, &saved_);
    rlimit low = saved_;
    low.rlim_cur = low.rlim_cur < 64 ? low.rlim_cur : 64;
    ::setrlimit(RLIMIT_NOFILE, &low);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) held_.push_back(fd);
  }
  ~NoFreeDescriptor() {
    for (int fd : held_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved_);
  }
  NoFreeDescriptor(const NoFreeDescriptor&) = delete;
  NoFreeDescriptor& operator=(const NoFreeDescriptor&) = delete;

 private:
  rlimit saved_{};
  std::vector<int> held_;
};

}  // namespace bingo::testing
