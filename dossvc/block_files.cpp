#include "dossvc/block_files.h"

#include <algorithm>
#include <cstdint>

namespace bingo::dossvc {

namespace {

// Counts are reported in 16-bit signed results: a larger block is read in part.
constexpr std::uint16_t kLargestBlock = INT16_MAX;

}  // namespace

std::int16_t BlockFiles::open_file(std::string_view name, std::int16_t access_mode) {
  last_dos_error = 0;
  // The name ends at a NUL, as the DOS call reads it. It is not held to DOS's 80
  // characters: a host directory can be deeper than that, and the help file beside it
  // must still open.
  name = name.substr(0, name.find('\0'));
  std::int16_t result = files_.open(name, access_mode);
  if (result < 0) last_dos_error = static_cast<std::int16_t>(-result);
  return result;
}

std::int32_t BlockFiles::seek_file(std::int16_t handle, std::int32_t position, std::int16_t method) {
  last_dos_error = 0;
  std::int32_t result = files_.seek(handle, position, method);
  if (result < 0) {
    last_dos_error = -1;
    return -1;
  }
  return result;
}

std::int16_t BlockFiles::read_block(std::int16_t handle, std::uint16_t count, std::span<std::uint8_t> buffer,
                                    std::uint32_t buffer_offset) {
  last_dos_error = 0;
  last_count = 0;
  std::size_t room = buffer_offset < buffer.size() ? buffer.size() - buffer_offset : 0;
  auto wanted = static_cast<std::uint16_t>(std::min<std::size_t>({count, room, kLargestBlock}));
  std::int32_t result = files_.read(handle, buffer.data() + (room > 0 ? buffer_offset : 0), wanted);
  if (result < 0) {
    last_dos_error = static_cast<std::int16_t>(-result);
    return static_cast<std::int16_t>(result);
  }
  last_count = static_cast<std::int16_t>(result);
  if (result != count) last_dos_error = 99;
  return last_count;
}

std::int16_t BlockFiles::close_file(std::int16_t handle) {
  last_dos_error = 0;
  std::int16_t result = files_.close(handle);
  if (result < 0) last_dos_error = static_cast<std::int16_t>(-result);
  return result;
}

}  // namespace bingo::dossvc
