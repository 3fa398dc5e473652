/*
 * Looks an errno value up in a small constant table, from the top down, and hands back the DOS
 * code found there with its sign turned.
 */
#include "platform/host/dos_error_codes.h"

#include <cerrno>

namespace bingo::platform {

std::int16_t dos_error_from_errno(int error_number) {
  struct Entry {
    int error_number;
    std::int16_t dos_error;
  };
  static constexpr Entry kTable[] = {
      {ENOENT, dos_error::kFileNotFound},        {ENOTDIR, dos_error::kPathNotFound},
      {ENAMETOOLONG, dos_error::kPathNotFound},  {ELOOP, dos_error::kLinkLoop},
      {EIO, dos_error::kInputOutput},
      {EMFILE, dos_error::kTooManyOpenFiles},    {ENFILE, dos_error::kTooManyOpenFiles},
      {EACCES, dos_error::kAccessDenied},        {EPERM, dos_error::kAccessDenied},
      {EISDIR, dos_error::kAccessDenied},        {EROFS, dos_error::kWriteProtected},
      {EBADF, dos_error::kInvalidHandle},        {ENOMEM, dos_error::kInsufficientMemory},
      {ENOSPC, dos_error::kDiskFull},            {EFBIG, dos_error::kFileSizeLimit},
      {EEXIST, dos_error::kFileExists},
      {ETXTBSY, dos_error::kSharingViolation},   {EBUSY, dos_error::kSharingViolation},
#ifdef EDQUOT  // no quotas on Windows
      {EDQUOT, dos_error::kDiskFull},
#endif
  };
  for (const Entry& entry : kTable) {
    // The table holds the codes as positive numbers and the minus is put on here: EACCES finds 5
    // and gives -5.
    if (entry.error_number == error_number) return static_cast<std::int16_t>(-entry.dos_error);
  }
  // A value the table lacks, 0 among them, gives -31. The result is thus never 0, which callers
  // take for success, so call this only after a failure.
  return -dos_error::kGeneralFailure;
}

}  // namespace bingo::platform
