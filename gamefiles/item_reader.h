#pragma once
// Reading the items of a game file as DOS programs read them: an integer item skips
// blanks and line ends and stops at a blank, comma or line end; a text item skips
// leading blanks and stops at a comma or line end, or runs from a leading double quote
// to the next one on its line. A bare LF ends a line as CR LF does, and a Ctrl-Z ends
// the file.
// Bytes are code page 437 and are never converted.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gamefiles/file_result.h"

namespace bingo::gamefiles {

class ItemReader {
 public:
  explicit ItemReader(std::string_view bytes);

  // An integer item within [low, high]; `what` names it in the reason of a failure.
  ReadStatus integer_item(std::int32_t& value, std::int32_t low, std::int32_t high, std::string_view what);
  ReadStatus int16_item(std::int16_t& value, std::string_view what);
  // A text item; a file that holds no more items ends early.
  ReadStatus text_item(std::string& text, std::string_view what);
  // The rest of the current line, without its line end and surrounding blanks; a line
  // that begins with a double quote is read as a text item instead.
  ReadStatus line_item(std::string& text, std::string_view what);
  // A name at the start of a line that may go on with more values: when what follows
  // the line's first comma reads as integer items only ("Bob Ray,1,1,0"), the name ends
  // at the comma and those items are read next; otherwise (a name with a comma in it,
  // "SMITH, JOHN") the whole line is the name, as line_item reads it.
  ReadStatus name_item(std::string& text, std::string_view what);
  // Only blanks and line ends are left.
  bool at_end();
  // Moves past blanks and line ends (empty lines).
  void skip_empty_lines() { skip_blanks_and_line_ends(); }

 private:
  bool at_line_end() const;
  void skip_blanks();
  void skip_blanks_and_line_ends();
  // After an item: blanks, then one comma or one line end.
  void finish_item();
  void skip_line_end();

  std::string_view bytes_;
  std::size_t pos_ = 0;
};

// Drops blanks (spaces and tabs) at both ends.
std::string_view trim_blanks(std::string_view text);

// The first `most` lines of a text file, without their line ends (CR LF, a bare LF or a
// bare CR), up to the first Ctrl-Z.
std::vector<std::string_view> text_lines(std::string_view bytes, std::size_t most = SIZE_MAX);

}  // namespace bingo::gamefiles
