/*
 * Takes a path's identity from one lstat, so a symbolic link gives its own inode, size and time;
 * any failure returns the identity as default-constructed.
 */
#include "platform/files/transaction_journal.h"

#include <sys/stat.h>

namespace bingo::platform {

FileIdentity identity_at(const std::string& path) {
  FileIdentity identity;
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return identity;
  identity.present = true;
  identity.device = info.st_dev;
  identity.inode = info.st_ino;
  identity.size = static_cast<std::uint64_t>(info.st_size);
  identity.modified_seconds = info.st_mtim.tv_sec;
  identity.modified_nanoseconds = info.st_mtim.tv_nsec;
  return identity;
}

}  // namespace bingo::platform
