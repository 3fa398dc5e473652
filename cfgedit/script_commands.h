#pragma once
// The command line's --show, --set and --generate: the screens' work done from a
// script, with the same tests, the same files and the same lock.

#include "platform/files/drive_map.h"
#include <string>

#include "cfgedit/command_line.h"
#include "cfgedit/script_context.h"

namespace bingo::cfgedit {

bool is_script_command(CommandAction action);

// The command on the context's files; the exit status.
int run_script_command(const ScriptContext& context, const CommandLine& command);

// The same on the host: the files of `host_directory` through the drives the settings
// map, the locale's character set, standard output and standard error. `kept_root`: started
// as root in a directory root alone can write, so nothing is written outside such places.
// `setting` looks a setting up (the environment, then the board's settings file).
int run_script_command_on_host(const CommandLine& command, const std::string& host_directory, bool kept_root,
                               const platform::EnvironmentLookup& setting);

}  // namespace bingo::cfgedit
