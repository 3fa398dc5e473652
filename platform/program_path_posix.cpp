/*
 * Reads the kernel's link to the running executable through the non-throwing overload, so a
 * failure becomes an empty string.
 */
#include "platform/program_path.h"

#include <filesystem>
#include <system_error>

namespace bingo::platform {

std::string program_path() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : program.string();
}

}  // namespace bingo::platform
