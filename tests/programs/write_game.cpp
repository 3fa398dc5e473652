// Writes a game of many players on the eve of one kind of night into a directory, as the
// reliability tests lay it out, for a script that plays that night with two builds and
// compares what they leave: write-game KIND DIR, KIND one of confirming, countdown, last.

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "reliability/big_game.h"

int main(int argc, char** argv) {
  using bingo::reliability::BigNight;
  if (argc != 3) {
    std::fputs("usage: write-game confirming|countdown|last DIR\n", stderr);
    return 2;
  }
  const std::string_view kind = argv[1];
  BigNight night;
  if (kind == "confirming") night = BigNight::Confirming;
  else if (kind == "countdown") night = BigNight::Countdown;
  else if (kind == "last") night = BigNight::Last;
  else {
    std::fprintf(stderr, "write-game: no such kind of night: %s\n", argv[1]);
    return 2;
  }
  std::filesystem::create_directories(argv[2]);
  bingo::reliability::write_big_game(argv[2], night);
  return 0;
}
