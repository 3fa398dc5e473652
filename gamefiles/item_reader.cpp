/*
 * Splits the text of the game files into lines and items and checks the integers among them. An
 * ItemReader keeps a view of the bytes, which the caller must keep alive, and a position that a
 * successful read moves on to the next item, so calls must follow the layout of the file.
 * name_item falls back on line_item, which hands quoted text to text_item. Failures come back as a
 * ReadStatus that the caller has to test before it reads on.
 */
#include "gamefiles/item_reader.h"

namespace bingo::gamefiles {

namespace {

// What a refusal quotes of the text it refuses: enough to find it, never a whole file.
std::string excerpt(std::string_view text) {
  constexpr std::size_t kMost = 24;
  if (text.size() <= kMost) return std::string(text);
  return std::string(text.substr(0, kMost)) + "...";
}

constexpr char kCtrlZ = 0x1A;

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_line_end(char c) { return c == '\r' || c == '\n'; }

std::string_view up_to_ctrl_z(std::string_view bytes) {
  // DOS editors mark the end of a text file with Ctrl-Z; what follows is not text.
  std::size_t end = bytes.find(kCtrlZ);
  return end == std::string_view::npos ? bytes : bytes.substr(0, end);
}

bool parse_whole_number(std::string_view token, std::int64_t& value);

// At least one item, and every item between blanks and commas an integer.
bool only_integer_items(std::string_view text) {
  // Blanks and commas alone add nothing to this count, so a text such as " , " is refused.
  int items = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (is_blank(text[i]) || text[i] == ',') {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !is_blank(text[end]) && text[end] != ',') ++end;
    std::int64_t value = 0;
    if (!parse_whole_number(text.substr(i, end - i), value)) return false;
    ++items;
    i = end;
  }
  return items > 0;
}

// Takes one optional sign and at least one decimal digit, nothing else: "-7" gives -7, while "-",
// "" and "7.5" fail and leave value as it was. The range is left to the caller.
bool parse_whole_number(std::string_view token, std::int64_t& value) {
  std::size_t i = 0;
  bool negative = false;
  if (i < token.size() && (token[i] == '-' || token[i] == '+')) {
    negative = token[i] == '-';
    ++i;
  }
  if (i == token.size()) return false;
  // The magnitude stops growing once it reaches 100000000000, so it has twelve digits at most.
  // That is still far beyond 32 bits, so integer_item refuses it by range, though it is no longer
  // the number as written.
  std::int64_t magnitude = 0;
  for (; i < token.size(); ++i) {
    if (token[i] < '0' || token[i] > '9') return false;
    // Anything past ten digits is out of every range we read; stop before it can overflow.
    if (magnitude < 100000000000LL) magnitude = magnitude * 10 + (token[i] - '0');
  }
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

// The result points into text. Text made of blanks alone gives an empty view, because the second
// loop stops at first.
std::string_view trim_blanks(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && is_blank(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && is_blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// The lines are views into bytes, so bytes must outlive them. "A" CR LF CR LF "B" gives "A", ""
// and "B"; a line end at the very end adds no empty line.
std::vector<std::string_view> text_lines(std::string_view bytes, std::size_t most) {
  bytes = up_to_ctrl_z(bytes);
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  while (pos < bytes.size() && lines.size() < most) {
    std::size_t stop = bytes.find_first_of("\r\n", pos);
    if (stop == std::string_view::npos) stop = bytes.size();
    lines.push_back(bytes.substr(pos, stop - pos));
    pos = stop;
    // Testing CR before LF makes CR LF a single line end.
    if (pos < bytes.size() && bytes[pos] == '\r') ++pos;
    if (pos < bytes.size() && bytes[pos] == '\n') ++pos;
  }
  return lines;
}

// Cutting at Ctrl-Z once, here, lets the methods treat the end of bytes_ as the end of the file.
ItemReader::ItemReader(std::string_view bytes) : bytes_(up_to_ctrl_z(bytes)) {}

bool ItemReader::at_line_end() const { return pos_ < bytes_.size() && is_line_end(bytes_[pos_]); }

void ItemReader::skip_blanks() {
  while (pos_ < bytes_.size() && is_blank(bytes_[pos_])) ++pos_;
}

void ItemReader::skip_blanks_and_line_ends() {
  while (pos_ < bytes_.size() && (is_blank(bytes_[pos_]) || is_line_end(bytes_[pos_]))) ++pos_;
}

void ItemReader::skip_line_end() {
  if (pos_ < bytes_.size() && bytes_[pos_] == '\r') ++pos_;
  if (pos_ < bytes_.size() && bytes_[pos_] == '\n') ++pos_;
}

// Takes one separator at most. After the 5 in "5,,6" the second comma stays, and integer_item then
// refuses the empty item as not a number.
void ItemReader::finish_item() {
  skip_blanks();
  if (pos_ >= bytes_.size()) return;
  if (bytes_[pos_] == ',') {
    ++pos_;
  } else if (at_line_end()) {
    skip_line_end();
  }
}

// The position is put back because text_item and line_item read an empty line as an empty value,
// which this look ahead would otherwise swallow.
bool ItemReader::at_end() {
  std::size_t saved = pos_;
  skip_blanks_and_line_ends();
  bool end = pos_ >= bytes_.size();
  pos_ = saved;
  return end;
}

ReadStatus ItemReader::integer_item(std::int32_t& value, std::int32_t low, std::int32_t high,
                                    std::string_view what) {
  // Line ends count as space here, so integers may stand one per line or several on a line.
  skip_blanks_and_line_ends();
  if (pos_ >= bytes_.size()) return read_failure(FileProblem::EndsEarly, "ends before " + std::string(what));
  std::size_t start = pos_;
  while (pos_ < bytes_.size() && !is_blank(bytes_[pos_]) && bytes_[pos_] != ',' && !at_line_end()) ++pos_;
  std::string_view token = bytes_.substr(start, pos_ - start);
  std::int64_t number = 0;
  // On a refusal here or below, value is unchanged but the position already stands behind the
  // token, so a second call would not read the same item again.
  if (!parse_whole_number(token, number)) {
    return read_failure(FileProblem::NotANumber,
                        "holds \"" + excerpt(token) + "\" where " + std::string(what) + " belongs");
  }
  if (number < low || number > high) {
    return read_failure(FileProblem::OutOfRange, "holds " + excerpt(token) + " as " + std::string(what) +
                                                     ", not " + std::to_string(low) + " to " + std::to_string(high));
  }
  value = static_cast<std::int32_t>(number);
  finish_item();
  return read_ok();
}

ReadStatus ItemReader::int16_item(std::int16_t& value, std::string_view what) {
  std::int32_t wide = 0;
  // These bounds make the narrowing below lossless: 40000 is refused and value keeps what it had.
  ReadStatus status = integer_item(wide, INT16_MIN, INT16_MAX, what);
  if (status.ok()) value = static_cast<std::int16_t>(wide);
  return status;
}

// Reads up to a comma or line end. Inside quotes a comma belongs to the text, so "DOE, JOHN" in
// quotes comes out whole and without them.
ReadStatus ItemReader::text_item(std::string& text, std::string_view what) {
  skip_blanks();
  if (pos_ >= bytes_.size()) return read_failure(FileProblem::EndsEarly, "ends before " + std::string(what));
  if (bytes_[pos_] == '"') {
    // A quote left open ends with its line: no name in these line-per-record files holds
    // a line end, and one that did would tear the file it is written back to.
    std::size_t close = bytes_.find_first_of("\"\r\n", pos_ + 1);
    if (close == std::string_view::npos) close = bytes_.size();
    text.assign(bytes_.substr(pos_ + 1, close - pos_ - 1));
    // Steps over a closing quote but not over a line end, which finish_item still has to take.
    pos_ = close < bytes_.size() && bytes_[close] == '"' ? close + 1 : close;
    // Whatever stands between the closing quote and the next comma or line end is not read.
    while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !at_line_end()) ++pos_;
    finish_item();
    return read_ok();
  }
  std::size_t start = pos_;
  while (pos_ < bytes_.size() && bytes_[pos_] != ',' && !at_line_end()) ++pos_;
  text.assign(trim_blanks(bytes_.substr(start, pos_ - start)));
  finish_item();
  return read_ok();
}

// Reads a name that may have integers behind it on its line. An unquoted line splits at its first
// comma only if everything after that is integers: "JOHN, 5 6" gives "JOHN", while "DOE, JOHN" is
// one name.
ReadStatus ItemReader::name_item(std::string& text, std::string_view what) {
  skip_blanks();
  if (pos_ >= bytes_.size() || bytes_[pos_] == '"') return line_item(text, what);
  std::size_t end = pos_;
  while (end < bytes_.size() && !is_line_end(bytes_[end])) ++end;
  const std::string_view line = bytes_.substr(pos_, end - pos_);
  const std::size_t comma = line.find(',');
  if (comma == std::string_view::npos || !only_integer_items(line.substr(comma + 1))) return line_item(text, what);
  text.assign(trim_blanks(line.substr(0, comma)));
  // Stops right behind the comma, leaving the integers for the integer_item calls that follow.
  pos_ += comma + 1;
  return read_ok();
}

// Unquoted text runs to the line end, commas included. Quoted text ends at its quote, so values
// behind the next comma stay unread.
ReadStatus ItemReader::line_item(std::string& text, std::string_view what) {
  skip_blanks();
  if (pos_ >= bytes_.size()) return read_failure(FileProblem::EndsEarly, "ends before " + std::string(what));
  if (bytes_[pos_] == '"') return text_item(text, what);
  std::size_t start = pos_;
  while (pos_ < bytes_.size() && !at_line_end()) ++pos_;
  text.assign(trim_blanks(bytes_.substr(start, pos_ - start)));
  skip_line_end();
  return read_ok();
}

}  // namespace bingo::gamefiles
