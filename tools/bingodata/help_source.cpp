/*
 * Translates help pages between an editable text source and cell images. For parsing,
 * HelpSourceReader takes one line at a time and collects a PageDraft; at "end" the draft is
 * checked against the screen, painted and added to the pages. The finished set is then put through
 * write_help_file to see that it makes a help file. Printing goes the other way: it picks a text
 * colour for each page, gives letters to the other colours and writes settings, text and masks.
 * Settings that the parser would work out by itself are left out of the printed source.
 */
#include "tools/bingodata/help_source.h"

#include <algorithm>
#include <map>

#include "tools/bingodata/source_text.h"

namespace bingo::bingodata {

namespace {

// The index is the kind's number, so the order matters. Kind 3 has no word and is written as a
// number.
constexpr std::string_view kKindNames[] = {"static", "scrollable", "bordered"};
// The 62 letters are handed out in this order when a source is printed. The blank and the dot must
// stay out, because in a mask they mean the text colour.
constexpr std::string_view kPaintLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The result is a view into `text` and lives no longer than it does. A text of nothing but blanks
// gives an empty view.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// The settings and text of one page while it is being read. `lines` and `masks` grow together:
// each text line has a mask at the same index, empty until one is given.
struct PageDraft {
  HelpPageImage page;
  tui::HelpLayout layout;
  // The value -1 marks a setting that was not given, since 0 is a real colour. finish_page refuses
  // a page without a colour, but lets text_colour fall back to the colour and height to the number
  // of lines.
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
  // Text row and column name the first text cell. On a bordered page that is the window's own
  // corner; for the other kinds the frame lies one cell further out on each side. Row 5, column
  // 10, width 20 and 4 visible rows make a window at (4, 9) of 6 rows by 22 columns.
  if (d.layout.kind != tui::page_kind::kBordered) {
    top -= 1;
    left -= 1;
    rows += 2;
    columns += 2;
  }
  if (d.layout.key_line != 0) rows += 2;
  const int shadow = d.layout.shadow;
  // Shadows 1 and 2 fall below and 3 and 4 above, while 1 and 3 fall to the left and 2 and 4 to
  // the right. The window of 6 by 22 at (4, 9), with a key line and shadow 2, has 8 rows and
  // reaches row 4 + 8 - 1 + 1 = 12 and column 9 + 22 - 1 + 1 = 31.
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

// The attributes of the page's cells, line by line: a mask letter's paint colour, or the
// text colour where the mask has a blank or a dot, or has ended.
bool paint_cells(PageDraft& d, std::uint8_t text_colour, std::string& error) {
  // Uses the same index for lines and masks, so the two lists must be equally long.
  const std::size_t width = d.page.header.width;
  d.page.characters.clear();
  d.page.attributes.clear();
  for (std::size_t line = 0; line < d.lines.size(); ++line) {
    std::string cells = d.lines[line];
    // Pads short lines to the full width. Nothing is cut, because add_text has already refused
    // longer lines.
    cells.resize(width, ' ');
    d.page.characters += cells;
    for (std::size_t k = 0; k < width; ++k) {
      // On a page 5 wide the mask "A.B" gives the colours of A, text, B, text, text.
      const char letter = k < d.masks[line].size() ? d.masks[line][k] : ' ';
      if (letter == ' ' || letter == '.') {
        d.page.attributes.push_back(static_cast<char>(text_colour));
        continue;
      }
      // Paints are looked up only when the page ends.
      const auto paint = d.paints.find(letter);
      if (paint == d.paints.end()) {
        error = std::string("colour letter ") + letter + " has no paint line";
        return false;
      }
      d.page.attributes.push_back(static_cast<char>(paint->second));
    }
  }
  return true;
}

// A page at its "end": complete, on the screen, its cells painted and packed.
bool finish_page(PageDraft& d, std::vector<HelpPageImage>& pages, std::string& error) {
  // The order matters: the visible rows must be set before fits_screen reads them, and the cells
  // painted before encode_page packs them.
  tui::HelpPageHeader& h = d.page.header;
  // Row, column and width cannot be given as 0, so a 0 here means the setting is missing.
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
  // The cap stops 256 lines from being cast to 0 before the test below reports them.
  h.visible_rows = static_cast<std::uint8_t>(d.height < 0 ? std::min<std::size_t>(d.lines.size(), 255) : d.height);
  if (d.height < 0 && d.lines.size() > 255) {
    error = "a page holds at most 255 lines";
    return false;
  }
  if (!fits_screen(d, error)) return false;
  const std::uint8_t text_colour = static_cast<std::uint8_t>(d.text_colour < 0 ? d.colour : d.text_colour);
  if (!paint_cells(d, text_colour, error)) return false;
  // The packed bytes are thrown away. Packing here lets a page that is too big be reported at its
  // own "end" line.
  std::string packed;
  if (!encode_page(d.page, packed, error)) return false;
  // The draft is hollow after the move; page_line replaces it before it is used again.
  pages.push_back(std::move(d.page));
  return true;
}

// The page settings that take a number: the range of each and where it goes.
struct NumberSetting {
  std::string_view key;
  long low;
  long high;
  void (*store)(PageDraft& d, long number);
};

// The ranges keep each number within the type it is cast to, so widening one means checking its
// field as well. For kind and key_line the words are tried first, and what is not a word comes
// here.
const NumberSetting kNumberSettings[] = {
    {"kind", 0, 3, [](PageDraft& d, long n) { d.layout.kind = static_cast<std::int16_t>(n); }},
    {"key_line", 0, 3, [](PageDraft& d, long n) { d.layout.key_line = static_cast<std::int16_t>(n); }},
    {"frame", 0, 15, [](PageDraft& d, long n) { d.layout.frame_style = static_cast<std::int16_t>(n); }},
    {"shadow", 0, 3, [](PageDraft& d, long n) { d.layout.shadow = static_cast<std::int16_t>(n); }},
    {"opening", 0, 15, [](PageDraft& d, long n) { d.layout.opening = static_cast<std::int16_t>(n); }},
    {"row", 1, 25, [](PageDraft& d, long n) { d.page.header.text_row = static_cast<std::uint8_t>(n); }},
    {"column", 1, 80, [](PageDraft& d, long n) { d.page.header.text_column = static_cast<std::uint8_t>(n); }},
    {"width", 1, 80, [](PageDraft& d, long n) { d.page.header.width = static_cast<std::uint8_t>(n); }},
    {"height", 1, 25, [](PageDraft& d, long n) { d.height = n; }},
    {"unused", 0, 65535, [](PageDraft& d, long n) { d.page.header.unused = static_cast<std::uint16_t>(n); }},
};

// The words that kind and key_line take besides their numbers.
bool word_setting(PageDraft& d, std::string_view key, std::string_view value) {
  // False is no error here; it lets header_line go on to the number table. "kind = bordered" is
  // settled here as 2, while "kind = 2" passes through.
  if (key == "kind") {
    for (long k = 0; k < 3; ++k) {
      if (value == kKindNames[k]) {
        d.layout.kind = static_cast<std::int16_t>(k);
        return true;
      }
    }
  }
  if (key == "key_line" && (value == "yes" || value == "no")) {
    d.layout.key_line = value == "yes" ? 1 : 0;
    return true;
  }
  return false;
}

bool colour_value(std::string_view value, long& attribute, std::string& error) {
  // The limit is one byte because the callers store the result as a cell attribute.
  if (parse_colour(value, attribute) && attribute <= 255) return true;
  error = "not a colour: " + std::string(value);
  return false;
}

// "paint X = colour": the colour a mask letter stands for.
bool paint_setting(PageDraft& d, std::string_view letter, std::string_view value, std::string& error) {
  if (letter.size() != 1 || kPaintLetters.find(letter[0]) == std::string_view::npos) {
    error = "a paint letter is one of A-Z, a-z, 0-9";
    return false;
  }
  long attribute = 0;
  if (!colour_value(value, attribute, error)) return false;
  // A second paint line for the same letter replaces the first.
  d.paints[letter[0]] = static_cast<std::uint8_t>(attribute);
  return true;
}

// One "key = value" line of a page's settings.
bool header_line(PageDraft& d, std::string_view key, std::string_view value, std::string& error) {
  // Words go first, as kind and key_line also stand in the number table, which would refuse a
  // word. A setting given twice keeps its last value.
  if (word_setting(d, key, value)) return true;
  if (key == "colour" || key == "text_colour") {
    long attribute = 0;
    if (!colour_value(value, attribute, error)) return false;
    (key == "colour" ? d.colour : d.text_colour) = attribute;
    return true;
  }
  // A shorter key is no problem, as substr stops at the end of the text.
  if (key.substr(0, 6) == "paint ") return paint_setting(d, trimmed(key.substr(6)), value, error);
  for (const NumberSetting& setting : kNumberSettings) {
    if (key != setting.key) continue;
    long number = 0;
    if (!parse_number(value, setting.low, setting.high, number)) {
      error = std::string(key) + " must be " + std::to_string(setting.low) + " to " + std::to_string(setting.high);
      return false;
    }
    setting.store(d, number);
    return true;
  }
  error = "unknown page setting " + std::string(key);
  return false;
}

// The source read line by line: outside a page, in its settings ("page N" to "text"), or
// in its text ("text" to "end"). Each step is false with what is wrong in `message`.
class HelpSourceReader {
 public:
  // Keeps a reference, so the vector must outlive the reader.
  explicit HelpSourceReader(std::vector<HelpPageImage>& pages) : pages_(pages) {}

  // The text state is tested before anything is trimmed or skipped, because blanks and # can be
  // part of a page's text. Blank and comment lines are thus allowed between settings and between
  // pages, but not between "text" and "end".
  bool line(std::string_view line, std::string& message) {
    if (state_ == State::Text) return text_line(line, message);
    const std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') return true;
    // Tested before the state, so that a new page among unfinished settings gets a message of its
    // own.
    if (content.substr(0, 5) == "page ") return page_line(content, message);
    if (state_ != State::Header) return fail("expected page N", message);
    if (content == "text") return text_start(message);
    return setting_line(content, message);
  }
  // Whether the last page has its end.
  bool finished() const { return state_ == State::Outside; }

 private:
  enum class State { Outside, Header, Text };

  // Takes the text by value, so a caller may build it from `message` itself, as end_page does.
  static bool fail(std::string text, std::string& message) {
    message = std::move(text);
    return false;
  }

  bool page_line(std::string_view content, std::string& message) {
    if (state_ == State::Header) return fail("a page without its text", message);
    long topic = 0;
    if (!parse_number(trimmed(content.substr(5)), 0, 32767, topic)) {
      return fail("page takes a topic from 0 to 32767", message);
    }
    // A fresh draft keeps settings, paints and text of the previous page from leaking into this
    // one.
    draft_ = PageDraft{};
    draft_.page.topic = static_cast<std::int32_t>(topic);
    state_ = State::Header;
    return true;
  }

  bool setting_line(std::string_view content, std::string& message) {
    const auto equals = content.find('=');
    // The split is at the first equals sign; any later one stays in the value.
    if (equals == std::string_view::npos) return fail("expected key = value, or text", message);
    return header_line(draft_, trimmed(content.substr(0, equals)), trimmed(content.substr(equals + 1)), message);
  }

  bool text_start(std::string& message) {
    // The width has to be known by now because each text line and mask is measured against it.
    // Other missing settings are found at the page's end.
    if (draft_.page.header.width == 0) return fail("width comes before the text", message);
    state_ = State::Text;
    return true;
  }

  bool text_line(std::string_view line, std::string& message) {
    // The first character decides, and what follows it is passed on with its blanks. So "|end" is
    // a line of text, while "end" closes the page.
    if (line.starts_with('|')) return add_text(line.substr(1), message);
    if (line.starts_with(':')) return add_mask(line.substr(1), message);
    if (trimmed(line) == "end") return end_page(message);
    return fail("text lines start with | (colour masks with :), and the text ends with end", message);
  }

  bool add_text(std::string_view text, std::string& message) {
    std::string bytes;
    if (!source_to_cp437(text, false, bytes, message)) return false;
    const std::size_t width = draft_.page.header.width;
    // Measured after the conversion, when one byte is one cell.
    if (width != 0 && bytes.size() > width) {
      return fail("a line of " + std::to_string(bytes.size()) + " cells on a page " + std::to_string(width) + " wide",
                  message);
    }
    draft_.lines.push_back(std::move(bytes));
    // Adds the empty mask that keeps both lists in step and that a following ":" line may fill.
    draft_.masks.emplace_back();
    return true;
  }

  bool add_mask(std::string_view mask, std::string& message) {
    // A mask belongs to the latest text line, and a line that already has one takes no second.
    if (draft_.lines.empty() || !draft_.masks.back().empty()) {
      return fail("a colour mask belongs under one text line", message);
    }
    // Blanks in front are kept because they give the position: ":  A" colours the third cell. A
    // mask of blanks only counts as none.
    draft_.masks.back() = std::string(trimmed(mask).empty() ? "" : mask);
    if (draft_.masks.back().size() > draft_.page.header.width) return fail("a colour mask wider than the page", message);
    return true;
  }

  bool end_page(std::string& message) {
    const std::int32_t topic = draft_.page.topic;
    if (!finish_page(draft_, pages_, message)) return fail("page " + std::to_string(topic) + ": " + message, message);
    state_ = State::Outside;
    return true;
  }

  std::vector<HelpPageImage>& pages_;
  State state_ = State::Outside;
  PageDraft draft_;
};

// The attribute most cells have, which the source gives as the text colour: the page
// colour where that is as common.
std::uint8_t commonest_attribute(const HelpPageImage& page) {
  const std::uint8_t page_colour = page.header.colour;
  std::map<std::uint8_t, std::size_t> counts;
  for (const char a : page.attributes) ++counts[static_cast<std::uint8_t>(a)];
  std::uint8_t text_colour = page_colour;
  std::size_t best = 0;
  // The map runs in rising order, so a tie between two other colours goes to the lower one. With
  // 10 cells each of 0x07 and 0x1E on a page coloured 0x1E, the result is 0x1E. A page without
  // cells gives its page colour.
  for (const auto& [attribute, count] : counts) {
    if (count > best || (count == best && attribute == page_colour)) {
      best = count;
      text_colour = attribute;
    }
  }
  // Looks with count first, since indexing the map would add an entry for a missing colour.
  if (counts.count(page_colour) != 0 && counts[page_colour] == best) text_colour = page_colour;
  return text_colour;
}

// A paint letter for each other attribute, in the order the cells first show it, and the
// "paint" lines that say so.
bool paint_letters(const HelpPageImage& page, std::uint8_t text_colour, std::map<std::uint8_t, char>& letters,
                   std::string& paint_lines, std::string& error) {
  // The number of letters given so far is the index of the next. With text colour 1F, the cells 1F
  // 4E 1F 70 make 4E the letter A and 70 the letter B.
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
  return true;
}

// "page N" and the settings, up to and without "text".
std::string settings_source(const HelpPageImage& page, std::uint8_t text_colour, const std::string& paint_lines) {
  const tui::HelpPageHeader& h = page.header;
  const tui::HelpLayout layout = tui::split_layout(h.layout);
  std::string out = "\npage " + std::to_string(page.topic) + "\n";
  // Each value is written in a form that header_line reads back, as a word where there is one and
  // as a number otherwise.
  out += "kind = " + (layout.kind < 3 ? std::string(kKindNames[layout.kind]) : std::to_string(layout.kind)) + "\n";
  out += "frame = " + std::to_string(layout.frame_style) + "\n";
  out += "shadow = " + std::to_string(layout.shadow) + "\n";
  out += "opening = " + std::to_string(layout.opening) + "\n";
  out += "key_line = " +
         (layout.key_line <= 1 ? std::string(layout.key_line ? "yes" : "no") : std::to_string(layout.key_line)) + "\n";
  out += "colour = " + colour_text(h.colour) + "\n";
  // Left out when equal, because finish_page then uses the page colour anyway.
  if (text_colour != h.colour) out += "text_colour = " + colour_text(text_colour) + "\n";
  out += paint_lines;
  out += "row = " + std::to_string(h.text_row) + "\ncolumn = " + std::to_string(h.text_column) + "\n";
  out += "width = " + std::to_string(h.width) + "\n";
  const std::size_t lines = h.width == 0 ? 0 : page.characters.size() / h.width;
  // The height is written only where it differs from the line count, which is what finish_page
  // assumes without it.
  if (h.visible_rows != lines) out += "height = " + std::to_string(h.visible_rows) + "\n";
  if (h.unused != 0) out += "unused = " + std::to_string(h.unused) + "\n";
  return out;
}

// "text", each line with its colour mask when it has other colours, and "end".
std::string text_source(const HelpPageImage& page, std::uint8_t text_colour,
                        const std::map<std::uint8_t, char>& letters) {
  const std::size_t width = page.header.width;
  const std::size_t lines = width == 0 ? 0 : page.characters.size() / width;
  std::string out = "text\n";
  for (std::size_t line = 0; line < lines; ++line) {
    std::string text = page.characters.substr(line * width, width);
    std::string mask;
    for (std::size_t k = 0; k < width; ++k) {
      const auto attribute = static_cast<std::uint8_t>(page.attributes[line * width + k]);
      // at() throws for a colour without a letter, so `letters` must come from paint_letters for
      // the same page and text colour.
      mask.push_back(attribute == text_colour ? ' ' : letters.at(attribute));
    }
    // On an all-blank line find_last_not_of gives npos, and npos + 1 is 0, so the whole line is
    // erased. Parsing pads the blanks back.
    text.erase(text.find_last_not_of(' ') + 1);
    mask.erase(mask.find_last_not_of(' ') + 1);
    out += "|" + cp437_to_source(text, false) + "\n";
    // A line entirely in the text colour needs no mask.
    if (!mask.empty()) out += ":" + mask + "\n";
  }
  out += "end\n";
  return out;
}

}  // namespace

// When a line fails, the pages finished before it stay in `pages`.
bool parse_help_source(std::string_view source, std::vector<HelpPageImage>& pages, std::string& error) {
  pages.clear();
  HelpSourceReader reader(pages);
  int number = 0;
  std::string message;
  for (std::size_t at = 0; at < source.size();) {
    std::size_t end = source.find('\n', at);
    // A last line without a line feed ends at the end of the source; `at` then lies past it and
    // the loop stops.
    if (end == std::string_view::npos) end = source.size();
    std::string_view line = source.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    at = end + 1;
    // Blank and comment lines count too, so the number matches what an editor shows.
    ++number;
    if (!reader.line(line, message)) {
      error = "line " + std::to_string(number) + ": " + message;
      return false;
    }
  }
  if (!reader.finished()) {
    error = "line " + std::to_string(number) + ": the last page has no end";
    return false;
  }
  // The pages must also make a help file together (one page a topic, topic 0 among them).
  std::string bytes;
  // Only the verdict matters, as the bytes are dropped. Messages from here name a topic but no
  // line.
  return write_help_file(pages, bytes, error);
}

// `source` is replaced only when all pages could be printed.
bool print_help_source(const std::vector<HelpPageImage>& pages, std::string& source, std::string& error) {
  std::string out = "# The help pages of the configuration editor, compiled into Bingo.Hlp by bingodata.\n";
  for (const HelpPageImage& page : pages) {
    const std::uint8_t text_colour = commonest_attribute(page);
    // Letters start again at A on each page, so the same letter may mean another colour on the
    // next one.
    std::map<std::uint8_t, char> letters;
    std::string paint_lines;
    if (!paint_letters(page, text_colour, letters, paint_lines, error)) return false;
    out += settings_source(page, text_colour, paint_lines);
    out += text_source(page, text_colour, letters);
  }
  source = std::move(out);
  return true;
}

}  // namespace bingo::bingodata
