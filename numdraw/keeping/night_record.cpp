/*
 * Turns a night's record into lines of text and back, so that what one run wrote a later run can
 * check and undo. The text is a header, a date line, a directory line, one tab-separated line for
 * each entry, and a closing line. Writing always gives the second format, whose closing line
 * carries a sum of all before it; reading takes the first format too. Reading is all or nothing:
 * one line out of place or malformed gives no record.
 */
#include "numdraw/keeping/night_record.h"

#include <charconv>

#include "platform/files/escaped_fields.h"
#include "platform/files/kept_files.h"

namespace bingo::numdraw {

namespace {

constexpr std::string_view kFirstHeader = "bingo night record 1";
constexpr std::string_view kHeader = "bingo night record 2";
constexpr std::string_view kEnd = "end";


// The whole field must be the number: "12x", an empty field, a leading space or a value too large
// for the type is refused, not cut short.
template <typename Number>
bool read_number(std::string_view text, Number& value) {
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The words are part of the file format: parse_entry must know the same ones, or a written record
// no longer reads back.
std::string_view kind_word(NightRecordEntry::Kind kind) {
  switch (kind) {
    case NightRecordEntry::Kind::Replaced: return "replaced";
    case NightRecordEntry::Kind::Created: return "created";
    case NightRecordEntry::Kind::Deleted: return "deleted";
    case NightRecordEntry::Kind::Unchanged: return "unchanged";
  }
  return "";
}

// The fields stand in the order night_record_bytes writes them, and all eleven must be there
// whatever the kind.
std::optional<NightRecordEntry> parse_entry(std::string_view line) {
  const std::vector<std::string_view> fields = platform::tab_fields(line);
  if (fields.size() != 11) return std::nullopt;
  NightRecordEntry entry;
  if (fields[0] == "replaced") entry.kind = NightRecordEntry::Kind::Replaced;
  else if (fields[0] == "created") entry.kind = NightRecordEntry::Kind::Created;
  else if (fields[0] == "deleted") entry.kind = NightRecordEntry::Kind::Deleted;
  else if (fields[0] == "unchanged") entry.kind = NightRecordEntry::Kind::Unchanged;
  else return std::nullopt;
  std::optional<std::string> name = platform::unescaped_field(fields[1]);
  std::optional<std::string> path = platform::unescaped_field(fields[2]);
  std::optional<std::string> kept = platform::unescaped_field(fields[5]);
  if (!name || !path || !kept || name->empty() || path->empty()) return std::nullopt;
  entry.name = std::move(*name);
  entry.path = std::move(*path);
  // "-" stands for no kept file, so that the field is never empty in the text.
  entry.kept = *kept == "-" ? std::string() : std::move(*kept);
  // A kept file is a plain name inside the kept directory, never a path out of it.
  if (entry.kept.find('/') != std::string::npos || entry.kept == "." || entry.kept == "..") return std::nullopt;
  const bool keeps = entry.kind == NightRecordEntry::Kind::Replaced || entry.kind == NightRecordEntry::Kind::Deleted;
  // A replaced or deleted file must name its kept file, and a created or unchanged one must not.
  if (keeps == entry.kept.empty()) return std::nullopt;
  if (!read_number(fields[3], entry.size) || !read_number(fields[4], entry.checksum) ||
      !read_number(fields[6], entry.kept_size) || !read_number(fields[7], entry.kept_checksum) ||
      !read_number(fields[8], entry.mode) || !read_number(fields[9], entry.owner) ||
      !read_number(fields[10], entry.group)) {
    return std::nullopt;
  }
  return entry;
}

}  // namespace

// Sums are comparable only within one version, so a file must be summed by the version of the
// record it is checked against.
std::uint64_t night_record_sum(const NightRecord& record, std::string_view bytes) {
  return record.version == 1 ? platform::content_checksum(bytes) : platform::word_checksum(bytes);
}

// Only the start is compared, since the mark is written over the beginning of an older record
// whose remaining bytes may still follow it.
bool is_void_night_record(std::string_view bytes) { return bytes.starts_with(kVoidNightRecord); }

// The header is version 2 whatever record.version says, so the entries' sums must not have been
// taken under version 1.
std::string night_record_bytes(const NightRecord& record) {
  std::string bytes(kHeader);
  bytes += "\ndate\t" + platform::escaped_field(record.date) + "\ndirectory\t" + platform::escaped_field(record.directory) + "\n";
  for (const NightRecordEntry& entry : record.entries) {
    bytes += std::string(kind_word(entry.kind)) + "\t" + platform::escaped_field(entry.name) + "\t" + platform::escaped_field(entry.path) + "\t" +
             std::to_string(entry.size) + "\t" + std::to_string(entry.checksum) + "\t" +
             (entry.kept.empty() ? std::string("-") : platform::escaped_field(entry.kept)) + "\t" + std::to_string(entry.kept_size) +
             "\t" + std::to_string(entry.kept_checksum) + "\t" + std::to_string(entry.mode) + "\t" +
             std::to_string(entry.owner) + "\t" + std::to_string(entry.group) + "\n";
  }
  // The record's own sum: one rewritten in place and torn by a power cut reads as none.
  bytes += std::string(kEnd) + "\t" + std::to_string(platform::word_checksum(bytes)) + "\n";
  return bytes;
}

std::optional<NightRecord> parse_night_record(std::string_view bytes) {
  const std::string_view whole = bytes;
  NightRecord record;
  std::size_t line_number = 0;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    // A last line without its newline was cut off, so the record is refused.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 1);
    ++line_number;
    if (line_number == 1) {
      if (line == kFirstHeader) record.version = 1;
      else if (line != kHeader) return std::nullopt;
      continue;
    }
    if (line_number == 2 || line_number == 3) {
      const std::vector<std::string_view> fields = platform::tab_fields(line);
      const std::string_view label = line_number == 2 ? "date" : "directory";
      std::optional<std::string> value = fields.size() == 2 && fields[0] == label ? platform::unescaped_field(fields[1]) : std::nullopt;
      if (!value) return std::nullopt;
      (line_number == 2 ? record.date : record.directory) = std::move(*value);
      continue;
    }
    if (line.starts_with(kEnd) && (line.size() == kEnd.size() || line[kEnd.size()] == '\t')) {
      // Nothing may follow the closing line, not even an empty line.
      if (!bytes.empty()) return std::nullopt;
      if (record.version == 1) return line == kEnd ? std::optional<NightRecord>(record) : std::nullopt;
      // Version 2 needs its sum; this also keeps the substr below from starting past the end of a
      // bare "end".
      if (line == kEnd) return std::nullopt;
      std::uint64_t sum = 0;
      // All up to the closing line, without that line and its newline: of 100 bytes closed by
      // "end", a tab and 5 digits (9 bytes), the first 90 are summed.
      const std::string_view before = whole.substr(0, whole.size() - line.size() - 1);
      const bool sound = read_number(line.substr(kEnd.size() + 1), sum) && sum == platform::word_checksum(before);
      return sound ? std::optional<NightRecord>(record) : std::nullopt;
    }
    std::optional<NightRecordEntry> entry = parse_entry(line);
    if (!entry) return std::nullopt;
    record.entries.push_back(std::move(*entry));
  }
  // The text ran out before a closing line, as an empty file does at once.
  return std::nullopt;
}

}  // namespace bingo::numdraw
