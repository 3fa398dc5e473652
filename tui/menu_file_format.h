#pragma once
// The menu file's byte layout (16-bit values little-endian, single bytes unsigned):
//   0..53 not used, 54..69 held, 70..91 the eleven MenuColours words, 92 the number of
//   menus n, 93 bar_menu_count, 94 one 3-byte entry per menu (text_width, item_count,
//   a byte not used), then from 94 + 3n the item records, menu by menu, items 0 to
//   item_count: length L, status, hot key, 16-bit topic, L text bytes.
// The loader reads it, the data tool writes it; both go through these functions.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "platform/files/dos_files.h"
#include "tui/menu_tables.h"

namespace bingo::tui {

namespace menu_file {
inline constexpr std::uint32_t kHeldOffset = 54;
inline constexpr std::uint32_t kColoursOffset = 70;
inline constexpr std::uint32_t kColoursSize = 22;
inline constexpr std::uint32_t kMenuCountOffset = 92;
inline constexpr std::uint32_t kBarMenuCountOffset = 93;
inline constexpr std::uint32_t kMenuEntriesOffset = 94;
inline constexpr std::uint32_t kMenuEntrySize = 3;
inline constexpr std::uint32_t kItemHeaderSize = 5;
inline constexpr std::uint32_t kMaxTextLength = 255;

constexpr std::uint32_t menu_entry_offset(std::uint32_t menu) { return kMenuEntriesOffset + kMenuEntrySize * menu; }
constexpr std::uint32_t first_item_offset(std::uint32_t menu_count) { return menu_entry_offset(menu_count); }
}  // namespace menu_file

// A menu file whose counts run past the tables (more than 31 menus, an item count above 30,
// more than 10 bar menus) or past the end of the file is refused as DOS "invalid data".
inline constexpr std::int16_t kDamagedMenuFile = -platform::dos_error::kInvalidData;

// Reads exactly bytes.size() bytes at an absolute offset of the file; false when it cannot.
using ReadAt = std::function<bool(std::uint32_t offset, std::span<std::uint8_t> bytes)>;

// Fills the tables from the file, menu by menu: held bytes, colours, counters, menus 0 to
// n - 1 with their items 0 to item_count. Items the file does not hold keep what the tables
// held. 0, or kDamagedMenuFile with the tables partly filled (callers read into a copy).
std::int16_t read_menu_tables(const ReadAt& read_at, MenuTables& tables);

// The bytes of a menu file holding menus 0 to last_menu of the tables. False, with bytes
// left empty, when the tables hold what the file cannot: more than 31 menus, an item count
// above 30, more than 10 bar menus, a text longer than 255 characters.
bool write_menu_tables(const MenuTables& tables, std::string& bytes);

}  // namespace bingo::tui
