#pragma once
// Block access to binary files at chosen offsets, reporting DOS errors as results.
// last_dos_error and last_count are the only state kept between calls.

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/files/dos_files.h"

namespace bingo::dossvc {

class BlockFiles {
 public:
  explicit BlockFiles(platform::DosFileSystem& files) : files_(files) {}

  // Handle, or a negative DOS error code.
  std::int16_t open_file(std::string_view name, std::int16_t access_mode);
  // New 32-bit position, or -1 (last_dos_error -1) on failure.
  std::int32_t seek_file(std::int16_t handle, std::int32_t position, std::int16_t method);
  // Reads count bytes into buffer from buffer_offset on (never past the buffer's end).
  // Bytes read, or a negative DOS error code; a short read sets last_dos_error to 99.
  std::int16_t read_block(std::int16_t handle, std::uint16_t count, std::span<std::uint8_t> buffer,
                          std::uint32_t buffer_offset = 0);
  std::int16_t close_file(std::int16_t handle);

  std::int16_t last_dos_error = 0;
  std::int16_t last_count = 0;

 private:
  platform::DosFileSystem& files_;
};

}  // namespace bingo::dossvc
