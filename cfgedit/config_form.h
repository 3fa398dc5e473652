#pragma once
// The configuration form: the 18 values of the configuration edited one after the other
// with a test per field, a final "Is this Correct?", and the number of files to generate.
// It writes no file. A normal end sets editor.file_count; Esc sets editor.form_abandoned.

#include "cfgedit/editor.h"

namespace bingo::cfgedit {

void run_config_form(Editor& editor);

}  // namespace bingo::cfgedit
