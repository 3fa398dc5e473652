#pragma once
// "Edit Configuration": reads "Bingo.Cfg", or "Bingo1.Cfg" when there is none, into the
// configuration and marks it loaded; with neither, a short message and nothing read. A
// file that is there but cannot be read is told in a window and nothing is read, so that
// no form opens and no generation writes over it.

#include "cfgedit/editor.h"

namespace bingo::cfgedit {

void load_for_edit(Editor& editor);

}  // namespace bingo::cfgedit
