// bingodata: builds the configuration editor's menu file and help file from their
// readable sources, and turns either binary file back into a source for review.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <span>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "tools/bingodata/help_file_image.h"
#include "tools/bingodata/help_source.h"
#include "tools/bingodata/menu_source.h"
#include "tui/menu_file_format.h"

namespace {

using namespace bingo;
using namespace bingo::bingodata;

bool read_whole(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  // An empty file counts as read and gives empty bytes: with nothing to insert, only buffer's
  // failbit is set, and that is not tested.
  buffer << in.rdbuf();
  bytes = buffer.str();
  return true;
}

// Written beside the target and renamed over it, so a failed build leaves no half file.
bool write_whole(const std::string& path, const std::string& bytes) {
  if (path == "-") {
    std::cout << bytes;
    return static_cast<bool>(std::cout);
  }
  const std::string temporary = path + ".part";
  {
    // The block ends before the rename so that the file is closed by then; Windows refuses to
    // rename a file held open this way. A failed open also shows at the flush, since it leaves the
    // stream's failbit set.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) return false;
  }
  // std::filesystem's rename replaces the old file on Windows too, where std::rename fails.
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

bool decompile_menu(const std::string& bytes, std::string& source, std::string& error) {
  const tui::ReadAt read_at = [&bytes](std::uint32_t offset, std::span<std::uint8_t> out) {
    // Comparing offset first keeps size - offset from wrapping. An offset equal to the size passes
    // with an empty span.
    if (offset > bytes.size() || out.size() > bytes.size() - offset) return false;
    std::copy_n(bytes.begin() + offset, out.size(), out.begin());
    return true;
  };
  tui::MenuTables tables;
  if (tui::read_menu_tables(read_at, tables) != 0) {
    error = "a damaged menu file: its counts run past the tables or past the end of the file";
    return false;
  }
  source = print_menu_source(tables);
  return true;
}

int usage() {
  std::cerr << "usage: bingodata compile-menu SOURCE bingo.MNU\n"
               "       bingodata compile-help SOURCE Bingo.Hlp\n"
               "       bingodata decompile-menu bingo.MNU SOURCE\n"
               "       bingodata decompile-help Bingo.Hlp SOURCE\n"
               "(SOURCE or the output may be - for standard output)\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) return usage();
  const std::string command = argv[1], input = argv[2], output = argv[3];
  std::string in;
  if (!read_whole(input, in)) {
    std::cerr << "bingodata: cannot read " << input << "\n";
    return 1;
  }
  std::string out, error;
  bool ok = false;
  if (command == "compile-menu") {
    tui::MenuTables tables;
    ok = parse_menu_source(in, tables, error);
    // A second gate after the parser: the writer refuses tables past the file's limits, such as a
    // text over 255 bytes, and hands back no message, so one is set here.
    if (ok && !tui::write_menu_tables(tables, out)) {
      ok = false;
      error = "the menus do not fit the menu file";
    }
  } else if (command == "compile-help") {
    std::vector<HelpPageImage> pages;
    // The && stops at the first failing step, so error keeps that step's message.
    ok = parse_help_source(in, pages, error) && write_help_file(pages, out, error);
  } else if (command == "decompile-menu") {
    ok = decompile_menu(in, out, error);
  } else if (command == "decompile-help") {
    std::vector<HelpPageImage> pages;
    ok = read_help_file(in, pages, error) && print_help_source(pages, out, error);
  } else {
    // Reached after the input was read, so an unknown command with an unreadable input ends in
    // status 1, not 2.
    return usage();
  }
  if (!ok) {
    std::cerr << "bingodata: " << input << ": " << error << "\n";
    return 1;
  }
  // Nothing is written until the whole conversion has succeeded, so bad input leaves an existing
  // output file as it was.
  if (!write_whole(output, out)) {
    std::cerr << "bingodata: cannot write " << output << "\n";
    return 1;
  }
  return 0;
}
