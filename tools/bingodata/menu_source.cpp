/*
 * Translates the text form of the menus into MenuTables and back. Reading passes one line at a
 * time to a Parser, which writes straight into the caller's tables and remembers the current menu;
 * its finish step then fills in the widths and bar count that the text left out. Printing goes the
 * other way and omits what reading would derive or default. Both directions share the word tables
 * and the two deriving functions, so a change to one of those changes reading and printing
 * together.
 */
#include "tools/bingodata/menu_source.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <sstream>
#include <vector>

#include "tools/bingodata/source_text.h"

namespace bingo::bingodata {

namespace {

using tui::kItemCount;
using tui::kMaxBarMenus;
using tui::kMenuCount;
using tui::MenuColours;
using tui::MenuTables;

struct ColourWord {
  std::string_view name;
  // A member pointer lets one table drive both the assignment in Parser::setting and the output in
  // print_menu_source.
  std::int16_t MenuColours::*field;
  bool is_colour;  // frames and the shadow are plain numbers
};

// The order here is the order of the printed lines; reading accepts the settings in any order.
constexpr std::array<ColourWord, 11> kColourWords = {{
    {"bar_colour", &MenuColours::bar_colour, true},
    {"bar_selected_colour", &MenuColours::bar_selected_colour, true},
    {"bar_hot_colour", &MenuColours::bar_hot_colour, true},
    {"bar_frame", &MenuColours::bar_frame, false},
    {"box_colour", &MenuColours::box_colour, true},
    {"box_selected_colour", &MenuColours::box_selected_colour, true},
    {"box_hot_colour", &MenuColours::box_hot_colour, true},
    {"box_frame", &MenuColours::box_frame, false},
    {"separator_colour", &MenuColours::separator_colour, true},
    {"pointer_colour", &MenuColours::pointer_colour, true},
    {"box_shadow", &MenuColours::box_shadow, false},
}};

// Status bytes by kind word. A status without an entry is printed as status=N, so adding a word
// here changes the printed form of that byte.
constexpr std::array<std::pair<std::string_view, std::uint8_t>, 6> kKinds = {{
    {"separator", 125}, {"shaded", 126}, {"blank", 127}, {"disabled", 128}, {"item", 129}, {"checked", 130}}};

// Stripping \r lets sources with CRLF line ends read like those with LF. Blank text gives an empty
// view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The longest text among items 1 to item_count, in code page 437 bytes, one per character. The
// title in slot 0 does not count, and a menu without items gives 0.
std::int16_t widest_item(const MenuTables& tables, int menu) {
  std::size_t width = 0;
  for (int item = 1; item <= tables.menus[menu].item_count; ++item) {
    width = std::max(width, tables.items[menu][item].text.size());
  }
  return static_cast<std::int16_t>(width);
}

// This is the highest bar menu that has items, not how many have them: with items in menus 1 and 3
// but none in 2, the result is 3. A last_menu of -1 gives 0.
std::int16_t bar_menus_of(const MenuTables& tables) {
  std::int16_t bar = 0;
  for (int menu = 1; menu <= std::min<int>(kMaxBarMenus, tables.last_menu); ++menu) {
    if (tables.menus[menu].item_count > 0) bar = static_cast<std::int16_t>(menu);
  }
  return bar;
}

// Holds what must be remembered between lines. Call line for each source line in order, then
// finish once; the tables must outlive the parser, which keeps only a reference.
class Parser {
 public:
  explicit Parser(MenuTables& tables) : tables_(tables) {}

  bool line(std::string_view text, std::string& error) {
    std::string_view content = trimmed(text);
    if (content.empty() || content.front() == '#') return true;
    // "key = value" lines set the colours and counters; menu, title and item lines describe menus.
    const std::string_view first = content.substr(0, content.find_first_of(" \t="));
    if (first != "menu" && first != "title" && first != "item") {
      // Settings are cut at the first = and not tokenized, because a value such as "black on cyan"
      // has spaces without quotes. A # after the value is therefore part of the value, while on
      // menu, title and item lines it can start a remark.
      const auto equals = content.find('=');
      if (equals == std::string_view::npos) {
        error = "expected a setting (key = value), menu, title or item";
        return false;
      }
      return setting(trimmed(content.substr(0, equals)), trimmed(content.substr(equals + 1)), error);
    }
    std::vector<Token> tokens;
    if (!split_tokens(content, tokens, error)) return false;
    if (tokens.empty()) return true;
    const std::string& word = tokens[0].value;
    if (word == "menu") return menu(tokens, error);
    if (word == "title" || word == "item") return item(tokens, error);
    // Reached by a line such as menu=3: its first word is menu, but its first token has the key
    // menu and the value 3.
    error = "expected a setting, menu, title or item";
    return false;
  }

  // Must run after the last line, since widths and the bar count depend on all the items. Numbers
  // skipped between menus stay as empty menus, with width 0.
  bool finish(std::string& error) {
    tables_.last_menu = static_cast<std::int16_t>(last_menu_);
    for (int menu = 0; menu <= last_menu_; ++menu) {
      if (!width_given_[menu]) tables_.menus[menu].text_width = widest_item(tables_, menu);
      if (tables_.menus[menu].text_width > 255) {
        error = "menu " + std::to_string(menu) + " is wider than 255 characters";
        return false;
      }
    }
    // The flag, not the value, decides, so an explicit bar_menus = 0 is kept.
    if (!bar_given_) tables_.bar_menu_count = bar_menus_of(tables_);
    return true;
  }

 private:
  // Handles one key and value. Unlike menus and items, a setting may be repeated, and the last
  // value wins.
  bool setting(std::string_view key, std::string_view value, std::string& error) {
    long number = 0;
    for (const ColourWord& word : kColourWords) {
      if (key != word.name) continue;
      // Plain numbers may be written signed or unsigned for the 16-bit field: 65535 is accepted
      // and the cast below stores it as -1.
      const bool ok = word.is_colour ? parse_colour(value, number) : parse_number(value, -32768, 65535, number);
      if (!ok) {
        error = "not a " + std::string(word.is_colour ? "colour" : "number") + ": " + std::string(value);
        return false;
      }
      tables_.colours.*word.field = static_cast<std::int16_t>(number);
      return true;
    }
    if (key == "bar_menus") {
      if (!parse_number(value, 0, kMaxBarMenus, number)) {
        error = "bar_menus must be 0 to 10";
        return false;
      }
      tables_.bar_menu_count = static_cast<std::int16_t>(number);
      bar_given_ = true;
      return true;
    }
    if (key == "held") {
      std::istringstream bytes{std::string(value)};
      std::string byte;
      std::size_t count = 0;
      while (bytes >> byte) {
        // The count is tested before the store, so a seventeenth byte is refused and never written
        // past the array. The added prefix selects base 16: "1F" is read as 0x1F, or 31.
        if (count >= tables_.held.size() || !parse_number("0x" + byte, 0, 255, number)) {
          error = "held takes 16 bytes in hexadecimal";
          return false;
        }
        tables_.held[count++] = static_cast<std::uint8_t>(number);
      }
      if (count != tables_.held.size()) {
        error = "held takes 16 bytes in hexadecimal";
        return false;
      }
      return true;
    }
    error = "unknown setting " + std::string(key);
    return false;
  }

  bool menu(const std::vector<Token>& tokens, std::string& error) {
    long number = 0;
    // The key must be empty, or "menu width=5" would be taken as menu 5.
    if (tokens.size() < 2 || !tokens[1].key.empty() || !parse_number(tokens[1].value, 0, kMenuCount - 1, number)) {
      error = "menu takes a number from 0 to 30";
      return false;
    }
    menu_ = static_cast<int>(number);
    if (seen_menu_[menu_]) {
      error = "menu " + std::to_string(menu_) + " is described twice";
      return false;
    }
    seen_menu_[menu_] = true;
    // Menus may come in any order: 5 followed by 2 leaves the last menu at 5.
    last_menu_ = std::max(last_menu_, menu_);
    for (std::size_t k = 2; k < tokens.size(); ++k) {
      if (tokens[k].key != "width" || !parse_number(tokens[k].value, 0, 255, number)) {
        error = "a menu line takes only width=N (0 to 255)";
        return false;
      }
      tables_.menus[menu_].text_width = static_cast<std::int16_t>(number);
      // Stops finish from replacing the width with the longest item text, even when the given
      // width is 0.
      width_given_[menu_] = true;
    }
    return true;
  }

  // Reads a title or an item into the current menu. Both share this code because a title is stored
  // as item 0; only the position of the first field differs. The entry is built aside and stored
  // once the whole line is accepted.
  bool item(const std::vector<Token>& tokens, std::string& error) {
    if (menu_ < 0) {
      error = "a title or item before the first menu line";
      return false;
    }
    std::size_t next = 1;
    long number = 0;
    int item = 0;
    if (tokens[0].value == "item") {
      if (tokens.size() < 2 || !tokens[1].key.empty() || !parse_number(tokens[1].value, 1, kItemCount - 1, number)) {
        error = "item takes a number from 1 to 30";
        return false;
      }
      item = static_cast<int>(number);
      next = 2;
    }
    // Slot 0 is checked too, so a second title in the same menu is refused.
    if (listed_[menu_][item]) {
      error = "item " + std::to_string(item) + " of menu " + std::to_string(menu_) + " is described twice";
      return false;
    }
    listed_[menu_][item] = true;
    tui::MenuItem entry;
    entry.status = 129;
    bool has_text = false;
    for (std::size_t k = next; k < tokens.size(); ++k) {
      const Token& token = tokens[k];
      std::string bytes;
      // Only a quoted token without a key is the text: "checked" in quotes is a text, while the
      // bare word is a kind.
      if (token.key.empty() && token.quoted) {
        if (has_text || !token_bytes(token, entry.text, error)) {
          if (has_text) error = "two texts on one line";
          return false;
        }
        if (entry.text.size() > 255) {
          error = "a text longer than 255 characters";
          return false;
        }
        has_text = true;
      } else if (token.key.empty()) {
        const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return k.first == token.value; });
        if (kind == kKinds.end()) {
          error = "unknown item kind " + token.value;
          return false;
        }
        // A kind word and status=N set the same byte, so the later one on the line wins.
        entry.status = kind->second;
      } else if (token.key == "status" && parse_number(token.value, 0, 255, number)) {
        entry.status = static_cast<std::uint8_t>(number);
      } else if (token.key == "topic" && parse_number(token.value, -32768, 32767, number)) {
        // The size is tested after decoding, so é passes as a hot key: two bytes in UTF-8 but one
        // in code page 437.
        entry.topic = static_cast<std::int16_t>(number);
      } else if (token.key == "hot" && token_bytes(token, bytes, error) && bytes.size() == 1) {
        entry.hot_key = bytes[0];
      } else {
        error = "bad " + token.key + "=" + token.value + " (status 0-255, topic -32768-32767, hot one character)";
        return false;
      }
    }
    // A flag is used because an empty text is valid when written as "".
    if (!has_text) {
      error = "a title or item needs its text in quotes (\"\" for none)";
      return false;
    }
    tables_.items[menu_][item] = entry;
    // The count is the highest item number, not the number of lines: items 1 and 4 give 4, and
    // slots 2 and 3 keep their default entries. A title has number 0 and leaves the count alone.
    tables_.menus[menu_].item_count = std::max<std::int16_t>(tables_.menus[menu_].item_count, static_cast<std::int16_t>(item));
    return true;
  }

  MenuTables& tables_;
  // -1 until the first menu line, which is how item detects an entry without a menu.
  int menu_ = -1;
  int last_menu_ = -1;
  bool bar_given_ = false;
  std::array<bool, kMenuCount> seen_menu_{};
  std::array<bool, kMenuCount> width_given_{};
  // Indexed by menu, then item, with the title at 0.
  std::array<std::array<bool, kItemCount>, kMenuCount> listed_{};
};

// Each piece starts with a space, so the result can follow "title" or "item N" directly. Leaving
// out a space as hot key and a zero topic relies on a new MenuItem starting with those values.
std::string item_line(const tui::MenuItem& item) {
  std::string line;
  const auto kind = std::find_if(kKinds.begin(), kKinds.end(), [&](const auto& k) { return k.second == item.status; });
  if (kind == kKinds.end()) {
    line += " status=" + std::to_string(item.status);
  } else if (item.status != 129) {
    line += " " + std::string(kind->first);
  }
  if (item.hot_key != ' ') line += " hot=\"" + cp437_to_source(std::string(1, item.hot_key), true) + "\"";
  if (item.topic != 0) line += " topic=" + std::to_string(item.topic);
  line += " \"" + cp437_to_source(item.text, true) + "\"";
  return line;
}

}  // namespace

// Stops at the first error. The tables are reset first and filled as lines are read, so after a
// false result they may be partly filled and must not be used.
bool parse_menu_source(std::string_view source, MenuTables& tables, std::string& error) {
  tables = MenuTables{};
  tables.last_menu = -1;
  Parser parser(tables);
  int number = 0;
  std::size_t at = 0;
  // With <=, a source ending in a newline yields one more empty line, which the parser accepts; at
  // then passes the size and the loop ends.
  while (at <= source.size()) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    ++number;
    std::string message;
    if (!parser.line(source.substr(at, end - at), message)) {
      error = "line " + std::to_string(number) + ": " + message;
      return false;
    }
    at = end + 1;
  }
  // Errors found here concern a whole menu and so carry no line number.
  return parser.finish(error);
}

std::string print_menu_source(const MenuTables& tables) {
  std::string out = "# The menus of the configuration editor, compiled into bingo.MNU by bingodata.\n";
  out += "# Menu 0 holds settings: its title is the framed bar's title, item 2 the help file,\n";
  out += "# item 3 the extension of per-topic help files.\n\n";
  for (const ColourWord& word : kColourWords) {
    const std::int16_t value = tables.colours.*word.field;
    out += std::string(word.name) + " = " + (word.is_colour ? colour_text(value) : std::to_string(value)) + "\n";
  }
  // Written only when it differs from what finish would derive, so the text stays short and still
  // reads back to the same count.
  if (tables.bar_menu_count != bar_menus_of(tables)) out += "bar_menus = " + std::to_string(tables.bar_menu_count) + "\n";
  if (std::any_of(tables.held.begin(), tables.held.end(), [](std::uint8_t b) { return b != 0; })) {
    out += "held =";
    for (const std::uint8_t byte : tables.held) {
      // Room for a space, two digits and the terminating null.
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", byte);
      out += hex;
    }
    out += "\n";
  }
  // The second bound keeps the index inside the array if last_menu is too large; the item loop
  // below does the same for item_count.
  for (int menu = 0; menu <= tables.last_menu && menu < kMenuCount; ++menu) {
    out += "\nmenu " + std::to_string(menu);
    if (tables.menus[menu].text_width != widest_item(tables, menu)) {
      out += " width=" + std::to_string(tables.menus[menu].text_width);
    }
    out += "\n  title" + item_line(tables.items[menu][0]) + "\n";
    for (int item = 1; item <= tables.menus[menu].item_count && item < kItemCount; ++item) {
      out += "  item " + std::to_string(item) + item_line(tables.items[menu][item]) + "\n";
    }
  }
  return out;
}

}  // namespace bingo::bingodata
