#pragma once
// "Edit Configuration": reads "Bingo.Cfg", or "Bingo1.Cfg" when there is none, into the
// configuration and marks it loaded; with neither, a short message and nothing read.

#include "cfgedit/editor.h"

namespace bingo::cfgedit {

void load_for_edit(Editor& editor);

}  // namespace bingo::cfgedit
