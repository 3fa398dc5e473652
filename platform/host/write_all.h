#pragma once
// Writing every byte to a descriptor, as the files, the printers, the transcript and the
// terminal all need it: short writes are continued and EINTR retried; SIGXFSZ and SIGPIPE
// are ignored during the call, so that a file-size limit or a pipe without a reader comes
// back as an error instead of ending the program.

#include <cstdint>
#include <string_view>

namespace bingo::platform {

// A descriptor that answers EAGAIN (a busy printer, a full terminal) is waited for up to
// `busy_wait_ms` in all, or for as long as it takes with kWaitAsLongAsItTakes.
inline constexpr int kWaitAsLongAsItTakes = -1;

// 0 or a negative DOS error code.
std::int16_t write_all(int fd, std::string_view bytes, int busy_wait_ms = 0);

}  // namespace bingo::platform
