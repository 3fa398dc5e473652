#include "platform/files/transaction_journal.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdio>

#include "platform/files/escaped_fields.h"

namespace bingo::platform {

namespace {

constexpr std::string_view kHeader = "bingo transaction 2";
constexpr std::string_view kFirstHeader = "bingo transaction 1";


// from_chars for an unsigned type takes no sign and no leading blank, and the end check refuses
// trailing text. "12x" returns false yet leaves 12 in value, so callers must drop the value on
// failure.
bool read_number(std::string_view text, std::uint64_t& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// "<size>:<eight hex digits>".
std::string check_text(std::uint64_t size, std::uint32_t checksum) {
  char check[32];
  std::snprintf(check, sizeof check, "%llu:%08X", static_cast<unsigned long long>(size), checksum);
  return check;
}

std::string identity_text(const FileIdentity& identity) {
  if (!identity.present) return "absent";
  // The nanoseconds are a plain count without padding, not a decimal fraction: 12 seconds and 5
  // nanoseconds end in "12.5", which parse_identity reads back as 12 and 5.
  return std::to_string(identity.device) + ":" + std::to_string(identity.inode) + ":" + std::to_string(identity.size) +
         ":" + std::to_string(identity.modified_seconds) + "." + std::to_string(identity.modified_nanoseconds);
}

// What was read, in the journal's version: a first version's identity, or the bytes.
std::string read_text(const JournalStep& step) {
  if (step.read_identity) return identity_text(*step.read_identity);
  return step.read.present ? check_text(step.read.size, step.read.checksum) : "absent";
}

// A journal read in the first version writes back in it: every step proves its read so.
bool of_first_version(const Journal& journal) {
  if (journal.steps.empty()) return false;
  for (const JournalStep& step : journal.steps) {
    if (!step.read_identity) return false;
  }
  return true;
}

std::string kept_text(const JournalStep& step) {
  if (step.kept.empty()) return "-";
  return (step.kept_linked ? "L" : "C") + platform::escaped_field(step.kept);
}

// The field split at `separator` into exactly `count` parts.
bool parts_of(std::string_view text, char separator, std::size_t count, std::vector<std::string_view>& parts) {
  parts.clear();
  for (;;) {
    const std::size_t at = text.find(separator);
    // When no separator is left, at is npos and substr takes all that remains, so an empty text
    // yields one empty part and "a:" split at the colon yields two.
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return parts.size() == count;
}

bool read_signed(std::string_view text, std::int64_t& value) {
  std::uint64_t magnitude = 0;
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Holding the magnitude to INT64_MAX keeps the casts and the negation from overflowing; a second
  // minus sign fails in read_number.
  if (!read_number(text, magnitude) || magnitude > static_cast<std::uint64_t>(INT64_MAX)) return false;
  value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

std::optional<FileIdentity> parse_identity(std::string_view text) {
  FileIdentity identity;
  if (text == "absent") return identity;
  std::vector<std::string_view> parts;
  std::vector<std::string_view> time;
  // The second split relies on the first: parts[3] is sure to exist only once parts_of has
  // confirmed four parts.
  if (!parts_of(text, ':', 4, parts) || !parts_of(parts[3], '.', 2, time)) return std::nullopt;
  std::int64_t nanoseconds = 0;
  if (!read_number(parts[0], identity.device) || !read_number(parts[1], identity.inode) ||
      !read_number(parts[2], identity.size) || !read_signed(time[0], identity.modified_seconds) ||
      !read_signed(time[1], nanoseconds) || nanoseconds < 0 || nanoseconds > 999999999) {
    return std::nullopt;
  }
  identity.modified_nanoseconds = nanoseconds;
  identity.present = true;
  return identity;
}

// "<size>:<eight hex digits>".
bool parse_check(std::string_view text, std::uint64_t& size, std::uint32_t& checksum) {
  std::vector<std::string_view> parts;
  if (!parts_of(text, ':', 2, parts) || !read_number(parts[0], size) || parts[1].size() != 8) return false;
  checksum = 0;
  for (char c : parts[1]) {
    const int digit = hex_digit(c);
    if (digit < 0) return false;
    checksum = checksum * 16 + static_cast<std::uint32_t>(digit);
  }
  return true;
}

std::optional<ReadBytes> parse_read(std::string_view text) {
  ReadBytes read;
  if (text == "absent") return read;
  if (!parse_check(text, read.size, read.checksum)) return std::nullopt;
  read.present = true;
  return read;
}

// "-", or "L" or "C" and the kept file's path: a file replaced is kept wherever something
// was read, a file deleted never.
bool parse_kept(std::string_view text, JournalStep& step, bool deletion) {
  if (text == "-") return deletion || !step.read.present;
  if (deletion) return false;
  if (text.size() < 2 || (text[0] != 'L' && text[0] != 'C') || !step.read.present) return false;
  std::optional<std::string> kept = platform::unescaped_field(text.substr(1));
  if (!kept || kept->empty()) return false;
  step.kept = std::move(*kept);
  step.kept_linked = text[0] == 'L';
  return true;
}

// What was read, in the form of the journal's version: a first version's identity stands
// in for the bytes (present and size alike).
bool parse_what_was_read(std::string_view text, bool first_version, JournalStep& step) {
  if (first_version) {
    std::optional<FileIdentity> identity = parse_identity(text);
    if (!identity) return false;
    step.read = {identity->present, identity->size, 0};
    step.read_identity = *identity;
    return true;
  }
  std::optional<ReadBytes> read = parse_read(text);
  if (!read) return false;
  step.read = *read;
  return true;
}

// One step line; nothing when it is not one.
std::optional<JournalStep> parse_step(std::string_view line, bool first_version) {
  const std::vector<std::string_view> fields = platform::tab_fields(line);
  const std::size_t kept_fields = first_version ? 0 : 1;
  JournalStep step;
  if (fields[0] == "replace" && fields.size() == 5 + kept_fields) {
    std::optional<std::string> temporary = platform::unescaped_field(fields[1]);
    std::optional<std::string> target = platform::unescaped_field(fields[2]);
    if (!temporary || !target || temporary->empty() || target->empty() ||
        !parse_check(fields[3], step.size, step.checksum) || !parse_what_was_read(fields[4], first_version, step) ||
        (!first_version && !parse_kept(fields[5], step, false))) {
      return std::nullopt;
    }
    step.kind = JournalStep::Kind::Replace;
    step.temporary = std::move(*temporary);
    step.target = std::move(*target);
    return step;
  }
  if (fields[0] == "delete" && fields.size() == 3 + kept_fields) {
    std::optional<std::string> target = platform::unescaped_field(fields[1]);
    // A deletion names the file it deletes: one that was there.
    if (!target || target->empty() || !parse_what_was_read(fields[2], first_version, step) || !step.read.present ||
        (!first_version && !parse_kept(fields[3], step, true))) {
      return std::nullopt;
    }
    step.kind = JournalStep::Kind::Delete;
    step.target = std::move(*target);
    return step;
  }
  return std::nullopt;
}

// A date as a run writes it, YYYY-MM-DD, and one the calendar has: a journal's date is
// told to the sysop and compared with tonight's, so one that is no day is no journal of ours.
bool is_real_date(std::string_view date) {
  if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
  for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  const auto number = [&](std::size_t at, std::size_t length) {
    int value = 0;
    for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (date[i] - '0');
    return value;
  };
  const int year = number(0, 4);
  const int month = number(5, 2);
  const int day = number(8, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1) return false;
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// The after-commit entry of a print line; nothing when it is not one.
std::optional<std::string> parse_after_commit_line(std::string_view line) {
  const std::vector<std::string_view> fields = platform::tab_fields(line);
  if (fields.size() != 2 || fields[0] != "print") return std::nullopt;
  return platform::unescaped_field(fields[1]);
}

}  // namespace

std::uint32_t bytes_checksum(std::string_view bytes) {
  // CRC-32 (the polynomial of zip and PNG), eight bytes a step ("slicing by eight": table
  // k holds the CRC of a byte followed by k zero bytes), the tables built at compile time.
  static constexpr std::array<std::array<std::uint32_t, 256>, 8> kTables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      tables[0][n] = c;
    }
    for (std::uint32_t n = 0; n < 256; ++n) {
      for (std::size_t k = 1; k < 8; ++k) tables[k][n] = (tables[k - 1][n] >> 8) ^ tables[0][tables[k - 1][n] & 0xFF];
    }
    return tables;
  }();
  const auto byte = [&](std::size_t i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i])); };
  std::uint32_t crc = 0xFFFFFFFFu;
  std::size_t i = 0;
  for (; i + 8 <= bytes.size(); i += 8) {
    const std::uint32_t low = crc ^ (byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24);
    const std::uint32_t high = byte(i + 4) | byte(i + 5) << 8 | byte(i + 6) << 16 | byte(i + 7) << 24;
    crc = kTables[7][low & 0xFF] ^ kTables[6][(low >> 8) & 0xFF] ^ kTables[5][(low >> 16) & 0xFF] ^
          kTables[4][low >> 24] ^ kTables[3][high & 0xFF] ^ kTables[2][(high >> 8) & 0xFF] ^
          kTables[1][(high >> 16) & 0xFF] ^ kTables[0][high >> 24];
  }
  for (; i < bytes.size(); ++i) crc = kTables[0][(crc ^ byte(i)) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

std::string journal_bytes(const Journal& journal) {
  const bool first_version = of_first_version(journal);
  std::string bytes(first_version ? kFirstHeader : kHeader);
  const auto kept = [&](const JournalStep& step) { return first_version ? std::string() : "\t" + kept_text(step); };
  bytes += "\n";
  // A journal cut short before its date line read back as one without a date: so it is
  // written again, a header alone.
  if (journal.date.empty() && journal.steps.empty() && journal.after_commit.empty()) return bytes;
  bytes += "date\t" + platform::escaped_field(journal.date) + "\n";
  for (const JournalStep& step : journal.steps) {
    if (step.kind == JournalStep::Kind::Replace) {
      bytes += "replace\t" + platform::escaped_field(step.temporary) + "\t" + platform::escaped_field(step.target) +
               "\t" + check_text(step.size, step.checksum) + "\t" + read_text(step) + kept(step) + "\n";
    } else {
      bytes += "delete\t" + platform::escaped_field(step.target) + "\t" + read_text(step) + kept(step) + "\n";
    }
  }
  for (const std::string& entry : journal.after_commit) bytes += "print\t" + platform::escaped_field(entry) + "\n";
  return bytes;
}

std::optional<Journal> parse_journal(std::string_view bytes) {
  Journal journal;
  std::size_t line_number = 0;
  bool first_version = false;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // A line without its line end is one a kill cut short: the journal ends before it.
    if (end == std::string_view::npos) break;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    ++line_number;
    if (line_number == 1) {
      if (line != kHeader && line != kFirstHeader) return std::nullopt;
      first_version = line == kFirstHeader;
      continue;
    }
    if (line_number == 2) {
      const std::vector<std::string_view> fields = platform::tab_fields(line);
      std::optional<std::string> date = fields.size() == 2 && fields[0] == "date" ? platform::unescaped_field(fields[1]) : std::nullopt;
      if (!date || !is_real_date(*date)) return std::nullopt;
      journal.date = std::move(*date);
      continue;
    }
    if (line == kJournalCommitLine.substr(0, kJournalCommitLine.size() - 1)) {
      // Nothing may follow the commit: a journal that goes on is not one we wrote.
      if (!bytes.empty()) return std::nullopt;
      journal.committed = true;
      return journal;
    }
    if (std::optional<std::string> entry = parse_after_commit_line(line)) {
      journal.after_commit.push_back(std::move(*entry));
      continue;
    }
    std::optional<JournalStep> step = parse_step(line, first_version);
    if (!step) return std::nullopt;
    journal.steps.push_back(std::move(*step));
  }
  if (line_number < 1) return std::nullopt;
  return journal;
}

}  // namespace bingo::platform
