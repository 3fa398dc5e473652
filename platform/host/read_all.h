#pragma once
// Reading every byte asked for from a descriptor, as write_all writes them: short reads
// are continued and EINTR retried, so that a signal (a timer, the terminal's resize) or a
// pipe that hands the bytes over in pieces never cuts a read short.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bingo::platform {

// Reads `count` bytes into `buffer`, fewer only where the file ends. `got` is the bytes
// read, on an error those read before it. 0 or a negative DOS error code.
std::int16_t read_all(int fd, void* buffer, std::size_t count, std::size_t& got);

// Reads the open file to its end into `bytes`: `expected` bytes and one more are asked
// for first, so that for a file of that size one short read finds the end, and a file
// that grows meanwhile is read on. More than `most` bytes give file too large. 0 or a
// negative DOS error code; on an error `bytes` holds what was read before it.
std::int16_t read_all(int fd, std::string& bytes, std::size_t expected, std::size_t most);

}  // namespace bingo::platform
