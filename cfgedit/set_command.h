#pragma once
// cfgedit --set N=VALUE ... [FILE]: values put into the configuration file through the
// form's own field tests and line rules, written in one locked replacement, or nothing
// written at all when any value is refused.

#include "cfgedit/command_line.h"
#include "cfgedit/script_context.h"

namespace bingo::cfgedit {

int run_set(const ScriptContext& context, const CommandLine& command);

}  // namespace bingo::cfgedit
