#include "cfgedit/set_command.h"

#include <array>
#include <string>

#include "cfgedit/form_fields.h"
#include "cfgedit/text_values.h"

namespace bingo::cfgedit {

namespace {

constexpr int kTextBulletinLine = 17;
constexpr int kAnsiBulletinLine = 18;

std::string where(const FormField& field) {
  return "line " + std::to_string(field.line) + ", " + std::string(field.title);
}

// What the field takes, for the message that refuses a value.
std::string what_passes(const FormField& field) {
  switch (field.rule) {
    case FieldRule::Number:
      return "a number from " + std::to_string(static_cast<int>(field.low)) + " to " +
             std::to_string(static_cast<int>(field.high));
    case FieldRule::YesNo: return "Y, YES, N, NO, or a word of up to 3 characters that begins with Y or N";
    case FieldRule::AnsiBulletin: return "a path; the line may not be empty";
    case FieldRule::None:
    case FieldRule::UpperCase:
    case FieldRule::TextBulletin: break;
  }
  return "not taken";
}

// The value typed whole into the field that holds `current`, as the form takes it: no
// longer than the field, then the field's rule. false after saying why not.
bool put_value(const ScriptContext& context, const FormField& field, std::string_view typed,
               const std::string& current, std::string& out) {
  const std::optional<std::string> bytes = cp437_argument(context, where(field), typed);
  if (!bytes) return false;
  const std::size_t width = edit_width(field, current);
  if (bytes->size() > width) {
    say_illegal_entry(context, where(field), *bytes, "longer than the field's " + std::to_string(width) + " characters");
    return false;
  }
  std::string value = filled_out(*bytes, width);
  if (!apply_field_rule(field, value)) {
    say_illegal_entry(context, where(field), *bytes, what_passes(field));
    return false;
  }
  out = trimmed(value);
  return true;
}

// Line 18 after line 17, as the form asks it: not at all while line 17 means no
// bulletins; otherwise it opens holding its own path, or else a copy of line 17's.
bool put_bulletins(const ScriptContext& context, const LineSetting* text_setting, const LineSetting* ansi_setting,
                   gamefiles::Config& config) {
  const bool none = text_bulletin_rule(config.text_bulletin_path) == kNoBulletins;
  const FormField& ansi = form_field(kAnsiBulletinLine);
  if (ansi_setting == nullptr) {
    if (text_setting == nullptr) return true;
    if (none) {
      config.ansi_bulletin_path = std::string(kNoBulletins);
    } else if (!names_a_path(config.ansi_bulletin_path)) {
      config.ansi_bulletin_path = config.text_bulletin_path;  // what Enter in line 18 keeps
    }
    return true;
  }
  if (none) {
    const std::optional<std::string> bytes = cp437_argument(context, where(ansi), ansi_setting->value);
    if (bytes) say_illegal_entry(context, where(ansi), *bytes, "line 17 is \"No Bulletins\", so line 18 is too");
    return false;
  }
  const std::string opened =
      names_a_path(config.ansi_bulletin_path) ? config.ansi_bulletin_path : config.text_bulletin_path;
  return put_value(context, ansi, ansi_setting->value, opened, config.ansi_bulletin_path);
}

}  // namespace

int run_set(const ScriptContext& context, const CommandLine& command) {
  std::string name = command.file;
  gamefiles::Config config = gamefiles::Config::defaults();
  // Only a file that is not there starts from the defaults: one that is there but cannot
  // be read would lose every line the command does not set.
  const ConfigRead file = name.empty() ? read_config_to_edit(context.files) : read_config_file(context.files, name);
  if (file.read) {
    name = file.name;
    config = file.config;
  } else if (!file.absent) {
    say_not_written(context, file.name, file);
    return kExitRefused;
  } else if (name.empty()) {
    name = gamefiles::kSingleConfigName;
  }

  std::array<const LineSetting*, gamefiles::kConfigLines + 1> given{};
  for (const LineSetting& setting : command.settings) given.at(static_cast<std::size_t>(setting.line)) = &setting;
  // Every value is tested, so that one run names every refusal.
  bool all_passed = true;
  for (int line = 1; line <= kTextBulletinLine; ++line) {
    const LineSetting* setting = given.at(static_cast<std::size_t>(line));
    if (setting == nullptr) continue;
    std::string& value = config.line(line);
    all_passed = put_value(context, form_field(line), setting->value, value, value) && all_passed;
  }
  all_passed = put_bulletins(context, given[kTextBulletinLine], given[kAnsiBulletinLine], config) && all_passed;
  if (!all_passed) {
    context.say("nothing was written to " + name);
    return kExitRefused;
  }
  return write_named_config(context, name, gamefiles::write_config(config)) ? kExitDone : kExitRefused;
}

}  // namespace bingo::cfgedit
