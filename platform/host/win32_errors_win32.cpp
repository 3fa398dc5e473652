/*
 * Folds the Win32 errors into the negative codes that dos_error_from_errno gives too, so callers
 * test one set of numbers on either host. Each case returns at once, and no path gives 0.
 */
#include "platform/host/win32_errors.h"

#include <windows.h>

#include "platform/host/dos_error_codes.h"

namespace bingo::platform {

std::int16_t dos_error_from_win32(unsigned long error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_NAME:  // a name no file can have: nothing of it is there
    case ERROR_FILENAME_EXCED_RANGE:
      return -dos_error::kFileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_DIRECTORY:
      return -dos_error::kPathNotFound;
    case ERROR_TOO_MANY_OPEN_FILES:
      return -dos_error::kTooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANT_RESOLVE_FILENAME:
      // Three errors share this return: write protection gives -19, the other two -5.
      return error == ERROR_WRITE_PROTECT ? -dos_error::kWriteProtected : -dos_error::kAccessDenied;
    case ERROR_INVALID_HANDLE:
      return -dos_error::kInvalidHandle;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
      return -dos_error::kInsufficientMemory;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return -dos_error::kSharingViolation;
    // Win32 has two numbers for a full disk, 39 and 112; both give -39.
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return -dos_error::kDiskFull;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return -dos_error::kFileExists;
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_IO_DEVICE:
      return -dos_error::kInputOutput;
    case ERROR_WRITE_FAULT:
    // The last two come from a pipe whose other end is closed or closing, which a writer sees as a
    // failed write.
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
      return -dos_error::kWriteFault;
    // Anything not listed gives -31, even ERROR_SUCCESS, so ask only after a call has failed.
    default:
      return -dos_error::kGeneralFailure;
  }
}

}  // namespace bingo::platform
