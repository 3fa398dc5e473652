/*
 * Converts the menu tables to and from the menu file's bytes. The reader fetches each part at an
 * absolute offset through the caller's callback and gives up at the first short read or count out
 * of range, so the tables may then be half filled. The writer appends the same parts in file order
 * to a local string and hands it over only when complete. Item records vary in length, so both
 * walk them in sequence, menu by menu.
 */
#include "tui/menu_file_format.h"

#include <array>
#include <vector>

namespace bingo::tui {

namespace {

using namespace menu_file;

// The order here is the order of the words in the file, for reading and writing alike. The
// pointers lead into c, which must outlive them.
std::array<std::int16_t*, 11> colour_words(MenuColours& c) {
  return {&c.bar_colour,          &c.bar_selected_colour, &c.bar_hot_colour, &c.bar_frame,
          &c.box_colour,          &c.box_selected_colour, &c.box_hot_colour, &c.box_frame,
          &c.separator_colour,    &c.pointer_colour,      &c.box_shadow};
}

// Going through the unsigned type keeps the bits of negative values: -2 is 0xFFFE and goes out as
// FE, FF.
void put_word(std::string& bytes, std::int16_t value) {
  const auto word = static_cast<std::uint16_t>(value);
  bytes.push_back(static_cast<char>(word & 0xFF));
  bytes.push_back(static_cast<char>(word >> 8));
}

}  // namespace

std::int16_t read_menu_tables(const ReadAt& read_at, MenuTables& tables) {
  if (!read_at(kHeldOffset, tables.held)) return kDamagedMenuFile;

  std::array<std::uint8_t, kColoursSize> colours{};
  if (!read_at(kColoursOffset, colours)) return kDamagedMenuFile;
  const auto words = colour_words(tables.colours);
  for (std::size_t k = 0; k < words.size(); ++k) {
    *words[k] = static_cast<std::int16_t>(colours[2 * k] | (colours[2 * k + 1] << 8));
  }

  std::array<std::uint8_t, 2> counts{};
  if (!read_at(kMenuCountOffset, counts)) return kDamagedMenuFile;
  const int menu_count = counts[0];
  if (menu_count > kMenuCount || counts[1] > kMaxBarMenus) return kDamagedMenuFile;
  // An empty file gives -1, and the loops below then do nothing.
  tables.last_menu = static_cast<std::int16_t>(menu_count - 1);
  tables.bar_menu_count = counts[1];

  for (int menu = 0; menu < menu_count; ++menu) {
    std::array<std::uint8_t, 2> entry{};
    if (!read_at(menu_entry_offset(static_cast<std::uint32_t>(menu)), entry)) return kDamagedMenuFile;
    // item_count is the highest item number, not a size, so 30 still fits.
    if (entry[1] >= kItemCount) return kDamagedMenuFile;
    tables.menus[menu].text_width = entry[0];
    tables.menus[menu].item_count = entry[1];
  }

  // Records follow the last entry directly: with 2 menus they start at 94 + 6 = 100.
  std::uint32_t at = first_item_offset(static_cast<std::uint32_t>(menu_count));
  std::vector<std::uint8_t> text;
  for (int menu = 0; menu < menu_count; ++menu) {
    // The bound is inclusive because item 0, the title, has a record too, even when item_count is
    // 0.
    for (int item = 0; item <= tables.menus[menu].item_count; ++item) {
      std::array<std::uint8_t, kItemHeaderSize> header{};
      if (!read_at(at, header)) return kDamagedMenuFile;
      MenuItem& entry = tables.items[menu][item];
      entry.status = header[1];
      entry.hot_key = static_cast<char>(header[2]);
      entry.topic = static_cast<std::int16_t>(header[3] | (header[4] << 8));
      text.assign(header[0], 0);
      if (!text.empty() && !read_at(at + kItemHeaderSize, text)) return kDamagedMenuFile;
      entry.text.assign(text.begin(), text.end());
      at += kItemHeaderSize + header[0];
    }
  }
  return 0;
}

bool write_menu_tables(const MenuTables& tables, std::string& bytes) {
  // Clearing first leaves bytes empty on every refusal below.
  bytes.clear();
  const int menu_count = tables.last_menu + 1;
  if (menu_count < 0 || menu_count > kMenuCount || tables.bar_menu_count < 0 ||
      tables.bar_menu_count > kMaxBarMenus) {
    return false;
  }
  // No offsets are needed after this: 54 zero bytes, 16 held and 22 of colours bring the counts to
  // 92 and the entries to 94.
  std::string out(kHeldOffset, '\0');
  out.append(tables.held.begin(), tables.held.end());
  MenuColours colours = tables.colours;
  for (const std::int16_t* word : colour_words(colours)) put_word(out, *word);
  out.push_back(static_cast<char>(menu_count));
  out.push_back(static_cast<char>(tables.bar_menu_count));
  for (int menu = 0; menu < menu_count; ++menu) {
    const MenuInfo& info = tables.menus[menu];
    // Both values go into single unsigned bytes, and item_count also bounds the item loop below.
    if (info.item_count < 0 || info.item_count >= kItemCount || info.text_width < 0 || info.text_width > 255) {
      return false;
    }
    out.push_back(static_cast<char>(info.text_width));
    out.push_back(static_cast<char>(info.item_count));
    out.push_back('\0');
  }
  for (int menu = 0; menu < menu_count; ++menu) {
    for (int item = 0; item <= tables.menus[menu].item_count; ++item) {
      const MenuItem& entry = tables.items[menu][item];
      if (entry.text.size() > kMaxTextLength) return false;
      out.push_back(static_cast<char>(entry.text.size()));
      out.push_back(static_cast<char>(entry.status));
      out.push_back(entry.hot_key);
      put_word(out, entry.topic);
      out += entry.text;
    }
  }
  bytes = std::move(out);
  return true;
}

}  // namespace bingo::tui
