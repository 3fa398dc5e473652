#pragma once
// Writing the configuration files of a completed form: "Bingo.CFG" for one file, or
// "Bingo1.CFG" and on, one per node, asking each later node's PCBOARD.SYS path and,
// while the com port in use is not 0, its com port. The configuration is left holding
// the last file's values.

#include "cfgedit/editor.h"

namespace bingo::cfgedit {

// false when a file could not be written: the sysop has been told which and why, the
// files before it stay written and no later file is begun.
bool generate_config_files(Editor& editor);

}  // namespace bingo::cfgedit
