#pragma once
// Which configuration file "Edit Configuration" loads, and reading one: shared by the
// form's loading and the command line's --show, --set and --generate, which say the
// same things when a file is missing or cannot be read.

#include <string>
#include <string_view>

#include "gamefiles/config_file.h"
#include "platform/files/dos_files.h"

namespace bingo::cfgedit {

// "Bingo.Cfg", or "Bingo1.Cfg" when there is none; empty when neither is there.
std::string_view config_to_edit(const platform::DosFileSystem& files);

struct ConfigRead {
  bool read = false;
  gamefiles::Config config;
  // When not read: the file named ("Can't read Bingo.Cfg"), and why.
  std::string what;
  std::string reason;
};

// Reads an existing file. Two host files that are one DOS name are not read: which one
// the door reads is anyone's guess.
ConfigRead read_config_file(const platform::DosFileSystem& files, std::string_view name);

}  // namespace bingo::cfgedit
