/*
 * Loads the configuration through read_named_config and prints its lines in order, each under its
 * form title; a failed read returns kExitRefused before anything is printed.
 */
#include "cfgedit/show_command.h"

#include <string>

#include "cfgedit/form_fields.h"

namespace bingo::cfgedit {

int run_show(const ScriptContext& context, const CommandLine& command) {
  std::string name = command.file;
  gamefiles::Config config;
  if (!read_named_config(context, name, config)) return kExitRefused;
  for (int line = 1; line <= gamefiles::kConfigLines; ++line) {
    context.out << line << ": " << form_field(line).title << ": "
                << terminal_from_cp437(config.line(line), context.charset) << '\n';
  }
  context.out.flush();
  return kExitDone;
}

}  // namespace bingo::cfgedit
