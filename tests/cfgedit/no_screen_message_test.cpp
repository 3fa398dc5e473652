/*
 * Runs no_screen_message over each cause of having no screen and checks the wording along with the
 * form shared by every message: the program's name in front, a closing newline and lines of at
 * most 80 characters.
 */
#include "cfgedit/no_screen_message.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace bingo::cfgedit {
namespace {

using platform::NoScreen;
using platform::NoScreenCause;

// Each way of having no screen is named for what it is, in lines that fit a terminal.
TEST(NoScreenMessage, NamesTheCause) {
  const struct {
    const char* what;
    // Empty stands for a missing keyboard. For TooSmall the rows come first, so {24, 80} is
    // reported as "80 x 24".
    std::optional<NoScreen> no_screen;
    std::string says;
  } cases[] = {
      {"no keyboard", std::nullopt, "needs a terminal to read the keyboard from"},
      {"a pipe", NoScreen{NoScreenCause::NotATerminal}, "needs a terminal to read the keyboard from"},
      {"TERM=dumb", NoScreen{NoScreenCause::TermDumb}, "TERM=dumb says this terminal cannot be drawn on"},
      {"no TERM", NoScreen{NoScreenCause::TermUnset}, "TERM is not set"},
      {"in the background", NoScreen{NoScreenCause::Background}, "needs the terminal's foreground"},
      {"80 x 24", NoScreen{NoScreenCause::TooSmall, 24, 80},
       "needs a terminal of at least 80 x 25;\nthis one is 80 x 24."},
      {"60 x 30", NoScreen{NoScreenCause::TooSmall, 30, 60}, "this one is 60 x 30."},
  };
  for (const auto& c : cases) {
    const std::string message = no_screen_message(c.no_screen);
    EXPECT_NE(message.find(c.says), std::string::npos) << c.what << ": " << message;
    EXPECT_EQ(message.rfind("cfgedit: ", 0), 0u) << c.what;
    // Stops here on an empty message, because back() on an empty string is undefined.
    ASSERT_FALSE(message.empty());
    EXPECT_EQ(message.back(), '\n') << c.what;
    std::istringstream lines(message);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << c.what << ": " << line;
    const bool about_the_keyboard = message.find("keyboard") != std::string::npos;
    // The empty case is tested first, so cause is read only when there is a value.
    EXPECT_EQ(about_the_keyboard, !c.no_screen || c.no_screen->cause == NoScreenCause::NotATerminal) << c.what;
  }
}

}  // namespace
}  // namespace bingo::cfgedit
