#pragma once
// DOS names on a case-sensitive host directory: matching without regard to letter case,
// the choice among several host names that match, and the reserved device names.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bingo::platform {

// Equal apart from the case of the letters A-Z; other bytes must be equal (the host's
// names are not code page 437, so only ASCII letters are folded).
bool dos_names_match(std::string_view a, std::string_view b);

// Of the host names, the one a DOS name refers to: the exact spelling when present,
// otherwise the byte-wise smallest of those that match; nothing when none matches.
std::optional<std::string> choose_dos_match(std::string_view name, const std::vector<std::string>& host_names);

// The entry of a host directory that a DOS name refers to, by choose_dos_match; with
// `directories_only` only subdirectories (and links to them) count. The exact spelling is
// tried first without listing, so a directory that may be searched but not listed works.
struct DosEntry {
  std::optional<std::string> name;  // the host spelling of the entry found
  bool is_directory = false;
  // When none was found: 0 when the directory holds none (or is not there), else the
  // negative DOS error of a look that failed (a directory that could not be listed, an
  // entry that could not be looked at), which leaves it unknown whether one is there.
  std::int16_t error = 0;
};
DosEntry look_up_dos_entry(const std::string& host_directory, std::string_view name, bool directories_only);

// A DOS character device (CON, PRN, AUX, NUL, CLOCK$, COM1-COM9, LPT1-LPT9), which DOS
// finds in every directory whatever the extension ("LPT1.TXT", "Lpt1:Bin").
bool is_dos_device_name(std::string_view name);

}  // namespace bingo::platform
