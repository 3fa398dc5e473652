/*
 * Answers from a single stat call whether a file exists, which file it is and its size; any
 * failure gives a default FileStatus.
 */
#include "platform/files/file_status.h"

#include <sys/stat.h>

namespace bingo::platform {

namespace {

FileStatus status_of(const struct stat& info) {
  const FileIdentity identity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  return FileStatus{true, identity, static_cast<std::uint64_t>(info.st_size)};
}

}  // namespace

FileStatus file_status(const std::string& path, Links links) {
  struct stat info {};
  // lstat stops at a link, so Own gives the link's own inode and size.
  const int result = links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  return result == 0 ? status_of(info) : FileStatus{};
}

FileStatus descriptor_status(int descriptor) {
  struct stat info {};
  return ::fstat(descriptor, &info) == 0 ? status_of(info) : FileStatus{};
}

}  // namespace bingo::platform
