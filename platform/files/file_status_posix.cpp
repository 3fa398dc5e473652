/*
 * Turns stat results and account database entries into plain values for callers. Both status
 * functions end in status_of on success and in none_there, with errno, on failure; the account
 * functions go by the effective user id, not the real one.
 */
#include "platform/files/file_status.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/dos_files.h"

namespace bingo::platform {

namespace {

FileStatus status_of(const struct stat& info) {
  FileStatus status;
  status.exists = true;
  status.identity = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
  status.size = static_cast<std::uint64_t>(info.st_size);
  // The mask drops the file type bits: a regular file's 0100644 becomes 0644.
  status.mode = static_cast<std::uint32_t>(info.st_mode & 07777);
  status.owner = static_cast<std::uint32_t>(info.st_uid);
  status.group = static_cast<std::uint32_t>(info.st_gid);
  return status;
}

// Only ENOENT counts as absent. EACCES, for one, leaves absent false, and the caller has the DOS
// code in error to go by.
FileStatus none_there(int error) {
  FileStatus status;
  status.absent = error == ENOENT;
  status.error = dos_error_from_errno(error);
  return status;
}

}  // namespace

FileStatus file_status(const std::string& path, Links links) {
  struct stat info {};
  const int result = links == Links::Follow ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
  return result == 0 ? status_of(info) : none_there(errno);
}

FileStatus descriptor_status(int descriptor) {
  struct stat info {};
  return ::fstat(descriptor, &info) == 0 ? status_of(info) : none_there(errno);
}

std::uint32_t effective_account() { return static_cast<std::uint32_t>(::geteuid()); }

std::string effective_account_name() {
  // The entry lies in storage that a later getpwuid may overwrite, so the name is copied out at
  // once.
  const passwd* account = ::getpwuid(::geteuid());
  return account != nullptr && account->pw_name != nullptr ? std::string(account->pw_name)
                                                           : std::to_string(::geteuid());
}

std::string account_home_directory() {
  const passwd* account = ::getpwuid(::geteuid());
  return account != nullptr && account->pw_dir != nullptr ? std::string(account->pw_dir) : std::string();
}

}  // namespace bingo::platform
