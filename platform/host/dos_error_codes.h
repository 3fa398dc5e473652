#pragma once
// The DOS error codes every room of the host layer answers with, and the one for each
// errno value the host gives: failures come back as negative codes, never as exceptions.

#include <cstdint>

namespace bingo::platform {

namespace dos_error {
inline constexpr std::int16_t kInvalidFunction = 1;
inline constexpr std::int16_t kFileNotFound = 2;
inline constexpr std::int16_t kPathNotFound = 3;
inline constexpr std::int16_t kTooManyOpenFiles = 4;
inline constexpr std::int16_t kAccessDenied = 5;
inline constexpr std::int16_t kInvalidHandle = 6;
inline constexpr std::int16_t kInsufficientMemory = 8;
inline constexpr std::int16_t kInvalidAccessCode = 12;
inline constexpr std::int16_t kInvalidData = 13;
inline constexpr std::int16_t kInvalidDrive = 15;
inline constexpr std::int16_t kWriteProtected = 19;
inline constexpr std::int16_t kWriteFault = 29;
inline constexpr std::int16_t kGeneralFailure = 31;
inline constexpr std::int16_t kSharingViolation = 32;
inline constexpr std::int16_t kDiskFull = 39;
inline constexpr std::int16_t kFileExists = 80;
// Not DOS codes: refusals of this host's own, past the range DOS uses.
inline constexpr std::int16_t kNotAFile = 1001;      // a FIFO, a device or a socket
inline constexpr std::int16_t kFileTooLarge = 1002;  // more bytes than the caller's layout can hold
inline constexpr std::int16_t kFileSizeLimit = 1003; // the process's file-size limit (ulimit -f)
inline constexpr std::int16_t kLinkLoop = 1004;      // symbolic links in a loop, or too many of them
inline constexpr std::int16_t kInputOutput = 1005;   // the disk or its file system failed (EIO)
inline constexpr std::int16_t kGoneSinceFound = 1006;  // found by a first look, gone at the next
}  // namespace dos_error

// The negative DOS error code for an errno value. ENOENT gives file not found; whether
// the directory part exists (path not found) is for the caller to tell. Only ENOENT,
// ENOTDIR (a directory part that is a file) and ENAMETOOLONG (a name no file can have)
// say that nothing is there.
std::int16_t dos_error_from_errno(int error_number);

}  // namespace bingo::platform
