#include "tui/menu_file.h"

#include <string>

#include "tui/menu_file_format.h"

namespace bingo::tui {

namespace {

constexpr std::int16_t kReadOnly = 0;

// The text cut or padded with spaces to a fixed-width field.
std::string fixed_width(const std::string& text, std::size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  return field;
}

}  // namespace

void load_menu_file(Ui& ui, std::string_view name) {
  dossvc::BlockFiles& files = ui.block_files;
  const std::int16_t handle = files.open_file(name, kReadOnly);
  if (handle < 0) {
    ui.ui_status = handle;
    return;
  }
  // A read that fails is the disk's trouble, not a damaged file: its DOS error is kept.
  std::int16_t read_error = 0;
  const ReadAt read_at = [&files, handle, &read_error](std::uint32_t offset, std::span<std::uint8_t> bytes) {
    if (files.seek_file(handle, static_cast<std::int32_t>(offset), 0) < 0) return false;
    const std::int16_t got = files.read_block(handle, static_cast<std::uint16_t>(bytes.size()), bytes);
    if (got < 0) read_error = got;
    return got == static_cast<std::int16_t>(bytes.size());
  };
  // A refused file must leave the tables as the caller cleared them.
  MenuTables loaded = ui.menus;
  const std::int16_t status = read_menu_tables(read_at, loaded);
  files.close_file(handle);
  if (status != 0) {
    ui.ui_status = read_error != 0 ? read_error : status;
    return;
  }
  ui.menus = std::move(loaded);
  ui.help.help_file_name = fixed_width(ui.menus.items[0][2].text, 12);
  ui.help.topic_extension = fixed_width(ui.menus.items[0][3].text, 4);
}

}  // namespace bingo::tui
