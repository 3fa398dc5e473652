#pragma once
// Which configuration file "Edit Configuration" loads, and reading one: shared by the
// form's loading and the command line's --show, --set and --generate, which say the
// same things when a file is missing or cannot be read.

#include <string>
#include <string_view>

#include "gamefiles/config_file.h"
#include "platform/files/dos_files.h"

namespace bingo::cfgedit {

struct ConfigRead {
  bool read = false;
  // Not read because nothing of that name is there: the first look found no such file
  // (or directory). Only then may a file be made anew from the defaults.
  bool absent = false;
  std::string name;  // the file read, or the one that was not
  gamefiles::Config config;
  // When neither read nor absent: the file named ("Can't read Bingo.Cfg"), and why.
  std::string what;
  std::string reason;
};

// The file named, looked at and then read. A file that the look could not open, or that
// it found and the read no longer does, is not absent: it is told. Two host files that
// are one DOS name are not read either: which one the door reads is anyone's guess.
ConfigRead read_config_file(const platform::DosFileSystem& files, std::string_view name);

// The file "Edit Configuration" loads: "Bingo.Cfg", or "Bingo1.Cfg" when no Bingo.Cfg is
// there; absent when neither is. A Bingo.Cfg that cannot be read is told, never passed
// over for Bingo1.Cfg.
ConfigRead read_config_to_edit(const platform::DosFileSystem& files);

}  // namespace bingo::cfgedit
