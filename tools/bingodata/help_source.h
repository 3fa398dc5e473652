#pragma once
// The readable source of the help file: one block per page.
//
//   page 5
//   kind = static             static, scrollable or bordered (the image has its border)
//   frame = 1                 frame style, shadow and opening of the window
//   shadow = 0
//   opening = 1
//   key_line = yes            the "ESC - Cancel" line below the text
//   colour = white on blue    the window and key line
//   text_colour = ...         optional: the text cells (default: colour)
//   paint A = yellow on blue  optional: colour letters for the masks below
//   row = 5                   screen row and column of the first text cell
//   column = 10
//   width = 60
//   height = 10               optional: visible rows (default: all the lines)
//   text
//   |A line of the page, padded with spaces to the width.
//   :AAAAAA                   optional, under a line: its cells' colours by letter
//   end
//
// Text is UTF-8 standing for code page 437 bytes (\xHH for the control range, \\ for a
// backslash). A page must fit the screen with its frame, key line and shadow.

#include <string>
#include <string_view>
#include <vector>

#include "tools/bingodata/help_file_image.h"

namespace bingo::bingodata {

// False with "line N: message" in error.
bool parse_help_source(std::string_view source, std::vector<HelpPageImage>& pages, std::string& error);
// The source that parse_help_source turns back into the same pages.
bool print_help_source(const std::vector<HelpPageImage>& pages, std::string& source, std::string& error);

}  // namespace bingo::bingodata
