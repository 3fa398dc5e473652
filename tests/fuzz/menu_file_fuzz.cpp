// The binary menu file, as a damaged copy or a sysop's own may hold it: read from memory
// and loaded through the DOS file system, never a crash, both ways the same verdict, and a
// file that loads writes back to bytes that load as the same tables.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>

#include "support/host_files.h"
#include "support/scratch_dir.h"
#include "support/scratch_pc.h"
#include "tui/menu_file.h"
#include "tui/menu_file_format.h"
#include "tui/menu_tables.h"
#include "tui/ui.h"

using namespace bingo;

namespace {

tui::ReadAt reader_of(std::span<const std::uint8_t> file) {
  return [file](std::uint32_t offset, std::span<std::uint8_t> bytes) {
    if (offset > file.size() || bytes.size() > file.size() - offset) return false;
    if (!bytes.empty()) std::memcpy(bytes.data(), file.data() + offset, bytes.size());
    return true;
  };
}

bool same_tables(const tui::MenuTables& a, const tui::MenuTables& b) {
  if (a.bar_menu_count != b.bar_menu_count || a.last_menu != b.last_menu || a.held != b.held) return false;
  const auto& ca = a.colours;
  const auto& cb = b.colours;
  if (std::memcmp(&ca, &cb, sizeof ca) != 0) return false;
  for (int m = 0; m <= a.last_menu && m < tui::kMenuCount; ++m) {
    if (a.menus[m].item_count != b.menus[m].item_count || a.menus[m].text_width != b.menus[m].text_width) return false;
    for (int i = 0; i <= a.menus[m].item_count && i < tui::kItemCount; ++i) {
      const tui::MenuItem& x = a.items[m][i];
      const tui::MenuItem& y = b.items[m][i];
      if (x.status != y.status || x.topic != y.topic || x.hot_key != y.hot_key || x.text != y.text) return false;
    }
  }
  return true;
}

// The scratch directory outlives the inputs, each of which writes its file into it.
struct LoaderRig {
  testing::MemoryScratchDir scratch;
  testing::ScreenPc<> machine{{testing::drive_c_at(scratch.str()), scratch.str()}};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static LoaderRig rig;
  const std::span<const std::uint8_t> file(data, size);

  // On the heap: clang 14 crashes compiling a local MenuTables.
  auto from_memory_table = std::make_unique<tui::MenuTables>();
  tui::MenuTables& from_memory = *from_memory_table;
  tui::clear_menus(from_memory, 1);
  const std::int16_t memory_status = tui::read_menu_tables(reader_of(file), from_memory);
  if (memory_status != 0 && memory_status != tui::kDamagedMenuFile) std::abort();

  testing::write_host_file(rig.scratch.path() / "bingo.MNU",
                           std::string_view(reinterpret_cast<const char*>(data), size));
  tui::Ui ui(rig.machine.pc, rig.machine.screen, rig.machine.kit, rig.machine.block_files);
  tui::clear_menus(ui.menus, 1);
  const auto cleared_table = std::make_unique<tui::MenuTables>(ui.menus);
  const tui::MenuTables& cleared = *cleared_table;
  tui::load_menu_file(ui, "BINGO.MNU");
  if ((ui.ui_status == 0) != (memory_status == 0)) std::abort();
  // A refused file leaves the tables as they were.
  if (ui.ui_status != 0) {
    if (!same_tables(ui.menus, cleared)) std::abort();
    return 0;
  }
  if (!same_tables(ui.menus, from_memory)) std::abort();

  std::string rewritten;
  if (!tui::write_menu_tables(from_memory, rewritten)) return 0;
  auto again_table = std::make_unique<tui::MenuTables>();
  tui::MenuTables& again = *again_table;
  tui::clear_menus(again, 1);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(rewritten.data());
  if (tui::read_menu_tables(reader_of({bytes, rewritten.size()}), again) != 0) std::abort();
  if (!same_tables(again, from_memory)) std::abort();
  return 0;
}
