/*
 * Runs the commands that need no screen: main asks is_script_command first and, on a yes, comes
 * here instead of opening a console. The host entry point builds the file system, streams and
 * wait, and passes them on as one context to the function that picks the command.
 */
#include "cfgedit/script_commands.h"

#include <cstdlib>
#include <iostream>

#include "cfgedit/generate_command.h"
#include "cfgedit/set_command.h"
#include "cfgedit/show_command.h"
#include "platform/files/drive_map.h"

namespace bingo::cfgedit {

bool is_script_command(CommandAction action) {
  return action == CommandAction::Show || action == CommandAction::Set || action == CommandAction::Generate;
}

// Has to accept the same actions as is_script_command: one added there but not here would end with
// the usage status and do nothing.
int run_script_command(const ScriptContext& context, const CommandLine& command) {
  switch (command.action) {
    case CommandAction::Show: return run_show(context, command);
    case CommandAction::Set: return run_set(context, command);
    case CommandAction::Generate: return run_generate(context, command);
    case CommandAction::Run:
    case CommandAction::Help:
    case CommandAction::Version:
    case CommandAction::Wrong: break;
  }
  return kExitUsage;
}

int run_script_command_on_host(const CommandLine& command, const std::string& host_directory, bool kept_root,
                               const platform::EnvironmentLookup& setting) {
  platform::DosFileSystem files(platform::drive_map_from_environment(setting), host_directory);
  // Set before the command runs, so that its first write already obeys the limit.
  if (kept_root) files.keep_to_root_only_directories();
  QuietWait wait(std::cerr);
  // The context holds references, so the files and the wait must outlive the command.
  const ScriptContext context{files, locale_charset(), std::cout, std::cerr, wait};
  return run_script_command(context, command);
}

}  // namespace bingo::cfgedit
