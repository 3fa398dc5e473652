#pragma once
// The help viewer's set-up record.

#include <cstdint>
#include <string>

namespace bingo::tui {

struct HelpSettings {
  std::int16_t use_kit_window = 0;
  std::int16_t per_topic_files = 0;
  std::string help_file_name = std::string(12, ' ');   // 12 characters, space padded
  std::string help_directory = std::string(52, ' ');   // at least 52, space padded, ends in "\"
  std::string topic_extension = std::string(4, ' ');   // 4 characters, dot included
  std::int16_t help_topic = 0;                          // the topic F1 shows in form fields
};

}  // namespace bingo::tui
