#include "numdraw/command_line.h"

#include <gtest/gtest.h>

namespace bingo::numdraw {
namespace {

TEST(CommandLine, TailNameAndPauses) {
  struct Case {
    const char* raw;
    const char* tail;
    const char* config;
    std::int16_t pause;
  };
  const Case cases[] = {
      {"", "", "", 0},
      {"   ", "", "", 0},
      {"Bingo.Cfg", "BINGO.CFG", "BINGO.CFG", 2},
      {"bingo.cfg event", "BINGO.CFG EVENT", "BINGO.CFG", 0},
      {"  Bingo.cfg Event", "BINGO.CFG EVENT", "BINGO.CFG", 0},
      {"BINGO.CFG     EVENT   ", "BINGO.CFG     EVENT   ", "BINGO.CFG", 0},
      {"BINGO.CFG EVENT NOW", "BINGO.CFG EVENT NOW", "BINGO.CFG", 2},
      {"BINGO.CFG EVENTS", "BINGO.CFG EVENTS", "BINGO.CFG", 2},
      {"BINGO.CFG ", "BINGO.CFG ", "BINGO.CFG", 2},
      {"bingo2.cfg event", "BINGO2.CFG EVENT", "BINGO2.CFG", 0},
  };
  for (const auto& c : cases) {
    std::string tail = normalised_tail(c.raw);
    EXPECT_EQ(tail, c.tail) << c.raw;
    EXPECT_EQ(config_file_name(tail), c.config) << c.raw;
    EXPECT_EQ(parse_event_option(tail), c.pause) << c.raw;
  }
}

TEST(CommandLine, ArgumentsAreJoinedAsADosTail) {
  const char* argv[] = {"numdraw", "bingo.cfg", "event"};
  EXPECT_EQ(command_tail(3, argv), "BINGO.CFG EVENT");
  const char* only[] = {"numdraw"};
  EXPECT_EQ(command_tail(1, only), "");
  const char* high[] = {"numdraw", "b\x84ngo.cfg"};  // CP437 letters stay as they are
  EXPECT_EQ(command_tail(2, high), "B\x84NGO.CFG");
}

}  // namespace
}  // namespace bingo::numdraw
