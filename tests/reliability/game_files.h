#pragma once
// The files a game keeps between nights, by their names in lower case (DOS names are
// case-blind), as the reliability tests compare them before and after a night; and the
// whole-file helpers they use by their short names.

#include <cctype>
#include <filesystem>
#include <string>

#include "support/host_files.h"

namespace bingo::reliability {

using bingo::testing::lower_case;
using bingo::testing::read_host_file;
using bingo::testing::write_host_file;

// The files the game keeps between nights (the configuration and the bulletins are not).
inline bool is_game_file(const std::string& host_name) {
  const std::string name = lower_case(host_name);
  if (name == "bingo.000" || name == "numbers.000" || name == "bingo.win" || name == "winners") return true;
  return name.size() == 9 && name.starts_with("bingo.0") && std::isdigit(static_cast<unsigned char>(name[7])) &&
         std::isdigit(static_cast<unsigned char>(name[8]));
}

// Every game file of a directory, by its name in lower case.
using GameFiles = bingo::testing::FilesByDosName;

inline GameFiles game_files(const std::filesystem::path& dir) {
  return bingo::testing::files_by_dos_name(dir, [](const std::filesystem::directory_entry& entry) {
    return entry.is_regular_file() && is_game_file(entry.path().filename().string());
  });
}

}  // namespace bingo::reliability
