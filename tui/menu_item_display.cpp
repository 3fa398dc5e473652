/*
 * Draws one row of an open menu box straight onto the screen, placed by the window kit's current
 * position and size, and searches a string of hot keys for the next matching item. The item's
 * status byte decides between a text row, a separator line, a shaded row and a blank one. The
 * box's window must be the kit's current one when a row is drawn.
 */
#include "tui/menu_item_display.h"

#include <string>

#include "dossvc/video.h"

namespace bingo::tui {

namespace {

struct SeparatorChars {
  std::uint8_t left, fill, right;
};

// The ends meet the side borders of the window kit's frame of the same style. Styles
// 17 to 1000 have no frame sides of their own and get the plain line of style 0.
SeparatorChars separator_chars(std::int16_t frame_style) {
  // Styles above 1000 carry their own character: 1042 draws the whole line with character 42.
  if (frame_style > 1000) {
    const auto c = static_cast<std::uint8_t>(frame_style - 1000);
    return {c, c, c};
  }
  switch (frame_style) {
    case 1:
    case 13:
    case 15: return {195, 196, 180};
    case 2:
    case 14:
    case 16: return {204, 205, 185};
    case 3: return {199, 196, 182};
    case 4: return {198, 205, 181};
    case 5: return {176, 176, 176};
    case 6: return {177, 177, 177};
    case 7: return {178, 178, 178};
    case 8: return {219, 219, 219};
    case 12: return {205, 205, 205};
    default: return {196, 196, 196};  // 0, 9, 10, 11 and the styles without separator characters
  }
}

// Frameless styles and the half-frame styles 9 to 12 draw their lines in a colour of their own.
bool uses_separator_colour(std::int16_t frame_style) {
  return frame_style == winkit::frame::kNone || (frame_style >= 9 && frame_style <= 12);
}

}  // namespace

// Numbers outside the tables draw nothing. Item n lies n rows below the box's top row, so item 1
// is the first row under it.
void draw_menu_item(Ui& ui, std::int16_t menu, std::int16_t item, std::int16_t centred, std::int16_t frame_style,
                    std::int16_t text_colour, std::int16_t hot_colour, std::int16_t separator_colour) {
  if (menu < 0 || menu >= kMenuCount || item < 0 || item >= kItemCount) return;
  const MenuItem& entry = ui.menus.items[static_cast<std::size_t>(menu)][static_cast<std::size_t>(item)];
  winkit::WindowKit& kit = ui.kit;
  const auto row = static_cast<std::int16_t>(kit.top() + item);
  const std::int16_t left = kit.left();
  const auto inside = static_cast<std::int16_t>(kit.columns() - 2);
  auto blank_row = [&](std::uint8_t character) {
    dossvc::fill_rect(ui.screen, row, static_cast<std::int16_t>(left + 1), 1, inside, text_colour, character);
  };

  switch (entry.status) {
    case item_status::kDisabled:
    case item_status::kItem:
    case item_status::kChecked: {
      // Blanking the full inside first removes the old row and carries the text colour across the
      // whole width, not just under the text.
      blank_row(' ');
      if (centred != 0) {
        // A centred row ends here, with neither a coloured hot key nor a check mark.
        kit.window_print_centred(item, text_colour, entry.text);
        return;
      }
      dossvc::print_at(ui.screen, row, static_cast<std::int16_t>(left + 2), text_colour, entry.text);
      // The first exact match is recoloured, with case respected: for 'a' in "Save" that is column
      // left + 3.
      const std::size_t at = entry.text.find(entry.hot_key);
      if (at != std::string::npos) {
        dossvc::print_at(ui.screen, row, static_cast<std::int16_t>(left + 2 + at), hot_colour,
                         std::string_view(&entry.text[at], 1));
      }
      // Drawn last because it replaces the first text character, even when that is the hot key.
      if (entry.status == item_status::kChecked) {
        dossvc::print_at(ui.screen, row, static_cast<std::int16_t>(left + 2), text_colour, "\xFB");
      }
      return;
    }
    case item_status::kSeparator: {
      const SeparatorChars chars = separator_chars(frame_style);
      // The text starts at left + 2, so the line spans one extra column on either side of it
      // between the ends: width 10 gives 12 fill characters, 14 columns in all.
      const int fill = ui.menus.menus[static_cast<std::size_t>(menu)].text_width + 2;
      std::string line(1, static_cast<char>(chars.left));
      if (fill > 0) line.append(static_cast<std::size_t>(fill), static_cast<char>(chars.fill));
      line += static_cast<char>(chars.right);
      dossvc::print_at(ui.screen, row, left, uses_separator_colour(frame_style) ? separator_colour : text_colour,
                       line);
      return;
    }
    case item_status::kShaded: blank_row(176); return;
    default: blank_row(' '); return;
  }
}

// Items count from 1 but the string from 0, so current is already the index just after the current
// item. With "FEF" and 'F', 1 leads to 3, and 3 wraps round to 1. A key that no item has returns
// current unchanged, as does one that only the current item has.
std::int16_t next_hot_key(std::string_view hot_keys, char key, std::int16_t current) {
  const std::size_t from = current > 0 ? static_cast<std::size_t>(current) : 0;
  std::size_t at = from < hot_keys.size() ? hot_keys.find(key, from) : std::string_view::npos;
  if (at == std::string_view::npos) at = hot_keys.find(key);
  // The limit keeps at + 1 within 16 bits.
  if (at == std::string_view::npos || at >= 0x7FFF) return current;
  return static_cast<std::int16_t>(at + 1);
}

}  // namespace bingo::tui
