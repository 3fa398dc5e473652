#include "tools/bingodata/help_source.h"

#include <algorithm>
#include <map>

#include "tools/bingodata/source_text.h"

namespace bingo::bingodata {

namespace {

constexpr std::string_view kKindNames[] = {"static", "scrollable", "bordered"};
constexpr std::string_view kPaintLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

struct PageDraft {
  HelpPageImage page;
  tui::HelpLayout layout;
  long colour = -1;
  long text_colour = -1;
  long height = -1;
  std::map<char, std::uint8_t> paints;
  std::vector<std::string> lines;  // CP437 bytes
  std::vector<std::string> masks;  // letters, one per cell
};

// The page's window as the viewer draws it, with its shadow, must lie on the screen.
bool fits_screen(const PageDraft& d, std::string& error) {
  const tui::HelpPageHeader& h = d.page.header;
  int top = h.text_row, left = h.text_column, rows = h.visible_rows, columns = h.width;
  if (d.layout.kind != tui::page_kind::kBordered) {
    top -= 1;
    left -= 1;
    rows += 2;
    columns += 2;
  }
  if (d.layout.key_line != 0) rows += 2;
  const int shadow = d.layout.shadow;
  const int first_row = top - (shadow >= 3 ? 1 : 0), last_row = top + rows - 1 + (shadow == 1 || shadow == 2 ? 1 : 0);
  const int first_column = left - (shadow == 1 || shadow == 3 ? 1 : 0);
  const int last_column = left + columns - 1 + (shadow == 2 || shadow == 4 ? 1 : 0);
  if (first_row < 1 || last_row > 25 || first_column < 1 || last_column > 80) {
    error = "the window (rows " + std::to_string(first_row) + " to " + std::to_string(last_row) + ", columns " +
            std::to_string(first_column) + " to " + std::to_string(last_column) + ") does not fit the screen";
    return false;
  }
  return true;
}

bool finish_page(PageDraft& d, std::vector<HelpPageImage>& pages, std::string& error) {
  tui::HelpPageHeader& h = d.page.header;
  if (d.colour < 0 || h.width == 0 || h.text_row == 0 || h.text_column == 0) {
    error = "a page needs colour, row, column and width";
    return false;
  }
  if (d.lines.empty()) {
    error = "a page needs at least one text line";
    return false;
  }
  h.colour = static_cast<std::uint8_t>(d.colour);
  h.layout = tui::join_layout(d.layout);
  h.visible_rows = static_cast<std::uint8_t>(d.height < 0 ? std::min<std::size_t>(d.lines.size(), 255) : d.height);
  if (d.height < 0 && d.lines.size() > 255) {
    error = "a page holds at most 255 lines";
    return false;
  }
  if (!fits_screen(d, error)) return false;
  const std::uint8_t text_colour = static_cast<std::uint8_t>(d.text_colour < 0 ? d.colour : d.text_colour);
  d.page.characters.clear();
  d.page.attributes.clear();
  for (std::size_t line = 0; line < d.lines.size(); ++line) {
    std::string cells = d.lines[line];
    cells.resize(h.width, ' ');
    d.page.characters += cells;
    for (std::size_t k = 0; k < h.width; ++k) {
      const char letter = k < d.masks[line].size() ? d.masks[line][k] : ' ';
      if (letter == ' ' || letter == '.') {
        d.page.attributes.push_back(static_cast<char>(text_colour));
        continue;
      }
      const auto paint = d.paints.find(letter);
      if (paint == d.paints.end()) {
        error = std::string("colour letter ") + letter + " has no paint line";
        return false;
      }
      d.page.attributes.push_back(static_cast<char>(paint->second));
    }
  }
  std::string packed;
  if (!encode_page(d.page, packed, error)) return false;
  pages.push_back(std::move(d.page));
  return true;
}

bool header_line(PageDraft& d, std::string_view key, std::string_view value, std::string& error) {
  long number = 0;
  tui::HelpPageHeader& h = d.page.header;
  auto number_in = [&](long low, long high) {
    if (parse_number(value, low, high, number)) return true;
    error = std::string(key) + " must be " + std::to_string(low) + " to " + std::to_string(high);
    return false;
  };
  if (key == "kind") {
    for (long k = 0; k < 3; ++k) {
      if (value == kKindNames[k]) {
        d.layout.kind = static_cast<std::int16_t>(k);
        return true;
      }
    }
    if (!number_in(0, 3)) return false;
    d.layout.kind = static_cast<std::int16_t>(number);
  } else if (key == "key_line") {
    if (value == "yes" || value == "no") {
      d.layout.key_line = value == "yes" ? 1 : 0;
      return true;
    }
    if (!number_in(0, 3)) return false;
    d.layout.key_line = static_cast<std::int16_t>(number);
  } else if (key == "frame") {
    if (!number_in(0, 15)) return false;
    d.layout.frame_style = static_cast<std::int16_t>(number);
  } else if (key == "shadow") {
    if (!number_in(0, 3)) return false;
    d.layout.shadow = static_cast<std::int16_t>(number);
  } else if (key == "opening") {
    if (!number_in(0, 15)) return false;
    d.layout.opening = static_cast<std::int16_t>(number);
  } else if (key == "colour" || key == "text_colour") {
    if (!parse_colour(value, number) || number > 255) {
      error = "not a colour: " + std::string(value);
      return false;
    }
    (key == "colour" ? d.colour : d.text_colour) = number;
  } else if (key.substr(0, 6) == "paint ") {
    const std::string_view letter = trimmed(key.substr(6));
    if (letter.size() != 1 || kPaintLetters.find(letter[0]) == std::string_view::npos) {
      error = "a paint letter is one of A-Z, a-z, 0-9";
      return false;
    }
    if (!parse_colour(value, number) || number > 255) {
      error = "not a colour: " + std::string(value);
      return false;
    }
    d.paints[letter[0]] = static_cast<std::uint8_t>(number);
  } else if (key == "row") {
    if (!number_in(1, 25)) return false;
    h.text_row = static_cast<std::uint8_t>(number);
  } else if (key == "column") {
    if (!number_in(1, 80)) return false;
    h.text_column = static_cast<std::uint8_t>(number);
  } else if (key == "width") {
    if (!number_in(1, 80)) return false;
    h.width = static_cast<std::uint8_t>(number);
  } else if (key == "height") {
    if (!number_in(1, 25)) return false;
    d.height = number;
  } else if (key == "unused") {
    if (!number_in(0, 65535)) return false;
    h.unused = static_cast<std::uint16_t>(number);
  } else {
    error = "unknown page setting " + std::string(key);
    return false;
  }
  return true;
}

}  // namespace

bool parse_help_source(std::string_view source, std::vector<HelpPageImage>& pages, std::string& error) {
  pages.clear();
  enum class State { Outside, Header, Text } state = State::Outside;
  PageDraft draft;
  int number = 0;
  std::string message;
  auto fail = [&](const std::string& text) {
    error = "line " + std::to_string(number) + ": " + text;
    return false;
  };
  for (std::size_t at = 0; at < source.size();) {
    std::size_t end = source.find('\n', at);
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    ++number;
    const std::string_view content = trimmed(line);
    if (state == State::Text) {
      if (!line.empty() && line.front() == '|') {
        std::string bytes;
        if (!source_to_cp437(line.substr(1), false, bytes, message)) return fail(message);
        if (draft.page.header.width != 0 && bytes.size() > draft.page.header.width) {
          return fail("a line of " + std::to_string(bytes.size()) + " cells on a page " +
                      std::to_string(draft.page.header.width) + " wide");
        }
        draft.lines.push_back(std::move(bytes));
        draft.masks.emplace_back();
      } else if (!line.empty() && line.front() == ':') {
        if (draft.lines.empty() || !draft.masks.back().empty()) return fail("a colour mask belongs under one text line");
        draft.masks.back() = std::string(trimmed(line.substr(1)).empty() ? "" : line.substr(1));
        if (draft.masks.back().size() > draft.page.header.width) return fail("a colour mask wider than the page");
      } else if (content == "end") {
        if (!finish_page(draft, pages, message)) return fail("page " + std::to_string(draft.page.topic) + ": " + message);
        state = State::Outside;
      } else {
        return fail("text lines start with | (colour masks with :), and the text ends with end");
      }
      continue;
    }
    if (content.empty() || content.front() == '#') continue;
    if (content.substr(0, 5) == "page ") {
      if (state == State::Header) return fail("a page without its text");
      long topic = 0;
      if (!parse_number(trimmed(content.substr(5)), 0, 32767, topic)) return fail("page takes a topic from 0 to 32767");
      draft = PageDraft{};
      draft.page.topic = static_cast<std::int32_t>(topic);
      state = State::Header;
      continue;
    }
    if (state != State::Header) return fail("expected page N");
    if (content == "text") {
      if (draft.page.header.width == 0) return fail("width comes before the text");
      state = State::Text;
      continue;
    }
    const auto equals = content.find('=');
    if (equals == std::string_view::npos) return fail("expected key = value, or text");
    if (!header_line(draft, trimmed(content.substr(0, equals)), trimmed(content.substr(equals + 1)), message)) {
      return fail(message);
    }
  }
  if (state != State::Outside) return fail("the last page has no end");
  std::string bytes;
  if (!write_help_file(pages, bytes, error)) return false;
  return true;
}

bool print_help_source(const std::vector<HelpPageImage>& pages, std::string& source, std::string& error) {
  std::string out = "# The help pages of the configuration editor, compiled into Bingo.Hlp by bingodata.\n";
  for (const HelpPageImage& page : pages) {
    const tui::HelpPageHeader& h = page.header;
    const tui::HelpLayout layout = tui::split_layout(h.layout);
    const std::size_t cells = page.characters.size();
    // The commonest attribute is the text colour; the others get paint letters.
    std::map<std::uint8_t, std::size_t> counts;
    for (const char a : page.attributes) ++counts[static_cast<std::uint8_t>(a)];
    std::uint8_t text_colour = h.colour;
    std::size_t best = 0;
    for (const auto& [attribute, count] : counts) {
      if (count > best || (count == best && attribute == h.colour)) {
        best = count;
        text_colour = attribute;
      }
    }
    if (counts.count(h.colour) != 0 && counts[h.colour] == best) text_colour = h.colour;
    std::map<std::uint8_t, char> letters;
    std::string paint_lines;
    for (const char a : page.attributes) {
      const auto attribute = static_cast<std::uint8_t>(a);
      if (attribute == text_colour || letters.count(attribute) != 0) continue;
      if (letters.size() >= kPaintLetters.size()) {
        error = "topic " + std::to_string(page.topic) + " has more colours than there are paint letters";
        return false;
      }
      const char letter = kPaintLetters[letters.size()];
      letters[attribute] = letter;
      paint_lines += std::string("paint ") + letter + " = " + colour_text(attribute) + "\n";
    }
    out += "\npage " + std::to_string(page.topic) + "\n";
    out += "kind = " + (layout.kind < 3 ? std::string(kKindNames[layout.kind]) : std::to_string(layout.kind)) + "\n";
    out += "frame = " + std::to_string(layout.frame_style) + "\n";
    out += "shadow = " + std::to_string(layout.shadow) + "\n";
    out += "opening = " + std::to_string(layout.opening) + "\n";
    out += "key_line = " + (layout.key_line <= 1 ? std::string(layout.key_line ? "yes" : "no") : std::to_string(layout.key_line)) + "\n";
    out += "colour = " + colour_text(h.colour) + "\n";
    if (text_colour != h.colour) out += "text_colour = " + colour_text(text_colour) + "\n";
    out += paint_lines;
    out += "row = " + std::to_string(h.text_row) + "\ncolumn = " + std::to_string(h.text_column) + "\n";
    out += "width = " + std::to_string(h.width) + "\n";
    const std::size_t lines = h.width == 0 ? 0 : cells / h.width;
    if (h.visible_rows != lines) out += "height = " + std::to_string(h.visible_rows) + "\n";
    if (h.unused != 0) out += "unused = " + std::to_string(h.unused) + "\n";
    out += "text\n";
    for (std::size_t line = 0; line < lines; ++line) {
      std::string text = page.characters.substr(line * h.width, h.width);
      std::string mask;
      for (std::size_t k = 0; k < h.width; ++k) {
        const auto attribute = static_cast<std::uint8_t>(page.attributes[line * h.width + k]);
        mask.push_back(attribute == text_colour ? ' ' : letters[attribute]);
      }
      text.erase(text.find_last_not_of(' ') + 1);
      mask.erase(mask.find_last_not_of(' ') + 1);
      out += "|" + cp437_to_source(text, false) + "\n";
      if (!mask.empty()) out += ":" + mask + "\n";
    }
    out += "end\n";
  }
  source = std::move(out);
  return true;
}

}  // namespace bingo::bingodata
