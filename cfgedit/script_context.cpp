/*
 * Joins the script commands to the configuration files and the terminal's text. Reads, writes and
 * argument conversions report their own failure through the context's error stream and return
 * false or nothing, so a caller only has to stop or choose an exit status. Field values are held
 * as CP437 and turned into the terminal's character set when shown.
 */
#include "cfgedit/script_context.h"

#include <chrono>
#include <thread>

#include "cfgedit/message_windows.h"

namespace bingo::cfgedit {

void ScriptContext::say(std::string_view line) const { err << "cfgedit: " << line << '\n'; }

void QuietWait::begin() {
  err_ << "cfgedit: " << kNightHoldsDirectory << ' ' << kWaitingForNight << ".\n";
  // Flushed so that the line is seen before the sleeping starts, even on a buffered stream.
  err_.flush();
}

// Never gives up by itself: the wait lasts as long as the caller keeps asking.
bool QuietWait::go_on() {
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  return true;
}

bool read_named_config(const ScriptContext& context, std::string& name, gamefiles::Config& config,
                       std::string_view written) {
  const ConfigRead file = name.empty() ? read_config_to_edit(context.files) : read_config_file(context.files, name);
  if (file.absent) {
    // The name is still as the caller gave it, so an empty one means that the usual files were
    // looked for.
    context.say(name.empty() ? std::string(kNoConfigFile) + " -- " + std::string(kRunFirstTime) + ", or cfgedit --set"
                             : "Can't find " + name);
    return false;
  }
  if (!file.read) {
    if (written.empty()) {
      context.say(file.what + ": " + file.reason);
    } else {
      say_not_written(context, written, file);
    }
    return false;
  }
  // Both outputs change only on success; an empty name becomes that of the file found, so a later
  // write can go back to the same one.
  name = file.name;
  config = file.config;
  return true;
}

void say_not_written(const ScriptContext& context, std::string_view written, const ConfigRead& file) {
  const WriteFailure failure{"Did not write " + std::string(written), file.what + ": " + file.reason};
  context.say(failure.what + ": " + failure.reason);
}

bool write_named_config(const ScriptContext& context, const std::string& name, const std::string& bytes) {
  const ConfigWrite written = write_config_file(context.files, context.wait, name, bytes);
  // Every result but Written is a failure, and write_failure words it for this name.
  if (written.result == ConfigWrite::Result::Written) return true;
  const WriteFailure failure = write_failure(written, name);
  context.say(failure.what + ": " + failure.reason);
  return false;
}

std::optional<std::string> cp437_argument(const ScriptContext& context, std::string_view where,
                                          std::string_view typed) {
  Cp437Value value = cp437_from_terminal(typed, context.charset);
  const std::string character = "character " + std::to_string(value.position);
  switch (value.problem) {
    case Cp437Value::Problem::None: return std::move(value.bytes);
    case Cp437Value::Problem::NotInCodePage:
      context.say(std::string(where) + ": " + character +
                  (context.charset == platform::Charset::Utf8 ? " has no place in code page 437"
                                                              : " is not ASCII, and the locale is not UTF-8"));
      return std::nullopt;
    case Cp437Value::Problem::Control:
      context.say(std::string(where) + ": " + character + " is a control character");
      return std::nullopt;
  }
  // Each listed problem returns above; this covers a value outside the enumeration.
  return std::nullopt;
}

void say_illegal_entry(const ScriptContext& context, std::string_view where, std::string_view cp437,
                       std::string_view why) {
  context.say(std::string(where) + ": " + shown_value(context, cp437) + ": " + std::string(kIllegalEntry) + " -- " +
              std::string(why));
}

std::string shown_value(const ScriptContext& context, std::string_view cp437) {
  return "\"" + terminal_from_cp437(cp437, context.charset) + "\"";
}

}  // namespace bingo::cfgedit
