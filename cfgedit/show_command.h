#pragma once
// cfgedit --show [FILE]: the 18 values, one a line as "N: label: value", the labels those
// of the form, the values in the terminal's character set as the screens show them.

#include "cfgedit/command_line.h"
#include "cfgedit/script_context.h"

namespace bingo::cfgedit {

int run_show(const ScriptContext& context, const CommandLine& command);

}  // namespace bingo::cfgedit
