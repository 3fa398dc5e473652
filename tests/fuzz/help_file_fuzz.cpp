// A help file, indexed or per topic, shown by the help viewer and paged through with a
// few keys: never a crash, never a misuse of the window kit (which would stop the
// program), and a page the viewer refuses leaves no window open.
//
// Input: byte 0 the topic (signed), byte 1 the settings (bit 0 the kit's window, bit 1
// per-topic files), byte 2 the number of keys (low 4 bits), that many key bytes, then the file.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/terminal/headless_console.h"
#include "platform/terminal/key.h"
#include "support/host_files.h"
#include "support/scratch_dir.h"
#include "support/scratch_pc.h"
#include "tui/help_settings.h"
#include "tui/help_viewer.h"
#include "tui/ui.h"

using namespace bingo;
using platform::Key;

namespace {

constexpr std::array<Key, 10> kKeys = {
    Key::extended(platform::scan::Down), Key::extended(platform::scan::Up),   Key::extended(platform::scan::PgDn),
    Key::extended(platform::scan::PgUp), Key::extended(platform::scan::Home), Key::extended(platform::scan::End),
    Key::character(platform::ascii::Enter), Key::character('x'),             Key::extended(platform::scan::F1),
    Key::character(platform::ascii::Esc)};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static testing::MemoryScratchDir scratch;
  if (size < 3) return 0;
  const auto topic = static_cast<std::int16_t>(static_cast<std::int8_t>(data[0]));
  const std::size_t key_count = data[2] & 0x0F;
  if (size < 3 + key_count) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 3 + key_count), size - 3 - key_count);

  tui::HelpSettings settings;
  settings.use_kit_window = (data[1] & 1) != 0 ? 1 : 0;
  settings.per_topic_files = (data[1] & 2) != 0 ? 1 : 0;
  settings.help_file_name = "Bingo.Hlp   ";
  settings.help_directory = "C:\\" + std::string(49, ' ');
  settings.topic_extension = ".SUP";
  scratch.clear();
  testing::write_host_file(scratch.path() / "Bingo.Hlp", file);
  testing::write_host_file(scratch.path() / (std::to_string(topic) + ".SUP"), file);

  testing::ScreenPc<> rig({testing::drive_c_at(scratch.str()), scratch.str()});
  tui::Ui ui(rig.pc, rig.screen, rig.kit, rig.block_files);

  for (std::size_t i = 0; i < key_count; ++i) rig.console.feed(kKeys[data[3 + i] % kKeys.size()]);
  // Enough Esc presses to close any page the keys left open.
  for (int i = 0; i < 4; ++i) rig.console.feed(Key::character(platform::ascii::Esc));
  try {
    const std::int16_t shown = tui::show_help(ui, topic, settings);
    if (shown < -1 || shown > 1) std::abort();
    if (shown == -1 && ui.ui_status >= 0) std::abort();  // a refusal says why
  } catch (const platform::HeadlessStop&) {
    // Either the kit stopped the program (a window misused) or a page went on waiting
    // after four presses of Esc: both are faults of the viewer.
    std::abort();
  }
  return 0;
}
