#pragma once
// cfgedit --generate COUNT [--node K=PATH[,PORT] ...]: the configuration files of the
// current values written as the screen's generation writes them, each node's answers
// taken from the command line instead of its prompts. Every answer is looked at before
// the first file is written: a refused one writes nothing.

#include "cfgedit/command_line.h"
#include "cfgedit/script_context.h"

namespace bingo::cfgedit {

int run_generate(const ScriptContext& context, const CommandLine& command);

}  // namespace bingo::cfgedit
