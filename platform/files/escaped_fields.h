#pragma once
// The text fields of the files a night keeps beside the game (the transaction's journal,
// the record of the last night): one record a line, fields split at tabs, and every field
// escaped so that any byte of a host path survives: % and the bytes below 20h (tab, CR, LF
// among them) become %XX.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::platform {

std::string escaped_field(std::string_view field);
// The field's bytes back; nothing for a broken %XX or a raw control byte.
std::optional<std::string> unescaped_field(std::string_view field);
// An upper-case hexadecimal digit's value, or -1 (the escapes and the journal's checksums).
int hex_digit(char c);
// The fields of one line, split at its tabs.
std::vector<std::string_view> tab_fields(std::string_view line);

}  // namespace bingo::platform
