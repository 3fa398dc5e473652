#pragma once
// What the command line's --show, --set and --generate run on: the game directory's
// files, the terminal's character set, the two output streams, and how a write waits for
// a night. Shared by the three, with the words they end with when a file is missing or
// cannot be read or written.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cfgedit/config_lock.h"
#include "cfgedit/config_reading.h"
#include "cfgedit/terminal_text.h"
#include "platform/files/dos_files.h"

namespace bingo::cfgedit {

inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // a refused value, or a file not read or written

struct ScriptContext {
  platform::DosFileSystem& files;
  platform::Charset charset;
  std::ostream& out;
  std::ostream& err;
  NightWait& wait;

  // One line on standard error, after the program's name.
  void say(std::string_view line) const;
};

// A script's wait for a night: said once on standard error, then a try every 200 ms
// until the night ends (the form waits the same way; Ctrl+C gives up, writing nothing).
class QuietWait : public NightWait {
 public:
  explicit QuietWait(std::ostream& err) : err_(err) {}
  void begin() override;
  bool go_on() override;
  void end() override {}

 private:
  std::ostream& err_;
};

// Reads the file named, or with no name the one "Edit Configuration" loads; false after
// saying why not ("Can't find Bingo.CFG or Bingo1.cfg", "Can't read ..."). `name` is left
// naming the file read. `written`: the files the command writes from it ("" for one that
// writes none); a file that is there but cannot be read is then told as a write that did
// not happen.
bool read_named_config(const ScriptContext& context, std::string& name, gamefiles::Config& config,
                       std::string_view written = {});

// A file that is there but could not be read, told as the write it keeps from happening,
// in the words of a write that did not happen: "Did not write Bingo.CFG: Can't read
// Bingo.CFG: Access denied".
void say_not_written(const ScriptContext& context, std::string_view written, const ConfigRead& file);

// Writes a whole file under the lock; false after saying why not.
bool write_named_config(const ScriptContext& context, const std::string& name, const std::string& bytes);

// The CP437 bytes of a value given as an argument; nothing after saying, under `where`
// ("line 2, BBS Name"), which character has no place in a field.
std::optional<std::string> cp437_argument(const ScriptContext& context, std::string_view where,
                                          std::string_view typed);

// A value refused as the form refuses it: `where`, the value, "Illegal Entry" and why.
void say_illegal_entry(const ScriptContext& context, std::string_view where, std::string_view cp437,
                       std::string_view why);

// A value in the words of the messages: its CP437 bytes as the terminal shows them, quoted.
std::string shown_value(const ScriptContext& context, std::string_view cp437);

}  // namespace bingo::cfgedit
