/*
 * Turns a DOS error code of either sign into words for a message window, and falls back on the
 * bare number for a code without words of its own.
 */
#include "cfgedit/dos_error_text.h"

#include "platform/dos_files.h"

namespace bingo::cfgedit {

std::string dos_error_text(std::int16_t code) {
  namespace e = platform::dos_error;
  // Widened to int before the sign is turned, because -32768 has no positive counterpart in 16
  // bits. The default text below therefore shows the number without its sign.
  const int positive = code < 0 ? -static_cast<int>(code) : code;
  switch (positive) {
    case e::kFileNotFound: return "File not found";
    case e::kPathNotFound: return "Path not found";
    case e::kTooManyOpenFiles: return "Too many open files";
    case e::kAccessDenied: return "Access denied";
    case e::kInsufficientMemory: return "Insufficient memory";
    case e::kInvalidDrive: return "Invalid drive";
    case e::kWriteProtected: return "Disk is write-protected";
    case e::kWriteFault: return "Write fault";
    case e::kGeneralFailure: return "General failure";
    case e::kSharingViolation: return "Sharing violation";
    case e::kDiskFull: return "Disk full";
    case e::kNotAFile: return "Not a file (a FIFO, a device or a socket)";
    case e::kFileTooLarge: return "Too large for a configuration file";
    default: return "DOS error " + std::to_string(positive);
  }
}

}  // namespace bingo::cfgedit
