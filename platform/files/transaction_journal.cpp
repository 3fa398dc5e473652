#include "platform/files/transaction_journal.h"

#include <charconv>

namespace bingo::platform {

namespace {

constexpr std::string_view kHeader = "bingo transaction 1";

std::string escaped(std::string_view field) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(field.size());
  for (char c : field) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '%') {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0x0F];
    } else {
      out += c;
    }
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<std::string> unescaped(std::string_view field) {
  std::string out;
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '%') {
      if (static_cast<unsigned char>(field[i]) < 0x20) return std::nullopt;
      out += field[i];
      continue;
    }
    if (i + 2 >= field.size()) return std::nullopt;
    const int high = hex_digit(field[i + 1]);
    const int low = hex_digit(field[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

std::vector<std::string_view> fields_of(std::string_view line) {
  std::vector<std::string_view> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

bool read_number(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// One step line; nothing when it is not one.
std::optional<JournalStep> parse_step(std::string_view line) {
  const std::vector<std::string_view> fields = fields_of(line);
  if (fields.size() != 3) return std::nullopt;
  JournalStep step;
  if (fields[0] == "replace") {
    std::optional<std::string> temporary = unescaped(fields[1]);
    std::optional<std::string> target = unescaped(fields[2]);
    if (!temporary || !target || temporary->empty() || target->empty()) return std::nullopt;
    step.kind = JournalStep::Kind::Replace;
    step.temporary = std::move(*temporary);
    step.target = std::move(*target);
    return step;
  }
  if (fields[0] == "delete") {
    std::optional<std::string> target = unescaped(fields[1]);
    const std::size_t colon = fields[2].find(':');
    if (!target || target->empty() || colon == std::string_view::npos ||
        !read_number(fields[2].substr(0, colon), step.device) ||
        !read_number(fields[2].substr(colon + 1), step.inode)) {
      return std::nullopt;
    }
    step.kind = JournalStep::Kind::Delete;
    step.target = std::move(*target);
    return step;
  }
  return std::nullopt;
}

// The text of a print line; nothing when it is not one.
std::optional<std::string> parse_printer_line(std::string_view line) {
  const std::vector<std::string_view> fields = fields_of(line);
  if (fields.size() != 2 || fields[0] != "print") return std::nullopt;
  return unescaped(fields[1]);
}

}  // namespace

std::string journal_bytes(const Journal& journal) {
  std::string bytes(kHeader);
  bytes += "\ndate\t" + escaped(journal.date) + "\n";
  for (const JournalStep& step : journal.steps) {
    if (step.kind == JournalStep::Kind::Replace) {
      bytes += "replace\t" + escaped(step.temporary) + "\t" + escaped(step.target) + "\n";
    } else {
      bytes += "delete\t" + escaped(step.target) + "\t" + std::to_string(step.device) + ":" +
               std::to_string(step.inode) + "\n";
    }
  }
  for (const std::string& line : journal.printer_lines) bytes += "print\t" + escaped(line) + "\n";
  return bytes;
}

std::optional<Journal> parse_journal(std::string_view bytes) {
  Journal journal;
  std::size_t line_number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // A line without its line end is one a kill cut short: the journal ends before it.
    if (end == std::string_view::npos) break;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    ++line_number;
    if (line_number == 1) {
      if (line != kHeader) return std::nullopt;
      continue;
    }
    if (line_number == 2) {
      const std::vector<std::string_view> fields = fields_of(line);
      std::optional<std::string> date = fields.size() == 2 && fields[0] == "date" ? unescaped(fields[1]) : std::nullopt;
      if (!date) return std::nullopt;
      journal.date = std::move(*date);
      continue;
    }
    if (line == kJournalCommitLine.substr(0, kJournalCommitLine.size() - 1)) {
      // Nothing may follow the commit: a journal that goes on is not one we wrote.
      if (!bytes.empty()) return std::nullopt;
      journal.committed = true;
      return journal;
    }
    if (std::optional<std::string> printed = parse_printer_line(line)) {
      journal.printer_lines.push_back(std::move(*printed));
      continue;
    }
    std::optional<JournalStep> step = parse_step(line);
    if (!step) return std::nullopt;
    journal.steps.push_back(std::move(*step));
  }
  if (line_number < 1) return std::nullopt;
  return journal;
}

}  // namespace bingo::platform
