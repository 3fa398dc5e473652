#pragma once
// The command line's --show, --set and --generate on the editor fixture's scratch
// directory, with their output kept, beside the same directory's screens: a test runs a
// value through both ways and compares what each leaves on disk.

#include <sstream>
#include <string>
#include <vector>

#include "cfgedit/cfgedit_fixture.h"
#include "cfgedit/command_line.h"
#include "cfgedit/script_commands.h"

namespace bingo::cfgedit::testing {

struct ScriptRun {
  int status = -1;
  std::string out;
  std::string err;
};

struct ScriptFixture : EditorFixture {
  // cfgedit with these arguments, values in `charset`.
  ScriptRun script(const std::vector<std::string>& args, platform::Charset charset = platform::Charset::Utf8) {
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const CommandLine command = parse_command_line(argv);
    std::ostringstream out;
    std::ostringstream err;
    if (!is_script_command(command.action)) return {kExitUsage, "", command.complaint};
    QuietWait wait(err);
    const ScriptContext context{host.files, charset, out, err, wait};
    const int status = run_script_command(context, command);
    return {status, out.str(), err.str()};
  }
};

}  // namespace bingo::cfgedit::testing
