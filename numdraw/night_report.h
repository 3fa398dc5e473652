#pragma once
// The two lines that frame a night's transcript, for the mail cron sends: what ran, when
// and where, and what the night came to.

#include <string>
#include <string_view>
#include <vector>

#include "numdraw/night/night.h"

namespace bingo::numdraw {

// "Run: numdraw 3.1.0 on 12-21-2026 at 04:05:00 in /srv/bbs/bingo with Bingo.CFG", and,
// when the night pauses with nobody to press a key, how to turn the pauses off; a check,
// a recovery and an undo say what they are.
std::string run_header(const Night& night, std::string_view version, std::string_view directory);

// "Night: calling night; numbers I-18 G-57 ...; 99 players; exit status 0", with the
// winners and their prize on a last night and tonight's bingos on a confirmation night.
// After a check run it tells what tonight would do ("Check: calling night; 5 numbers
// would be called; ...").
// A night that was not written says so first ("Night: not written: stopped at ...: the
// first problem; exit status 1"); one that did not run says what the command line lacked.
std::string night_summary(const Night& night);

// "News: the bulletins were written to /srv/bbs/GEN/BLT5 and /srv/bbs/GEN/BLT5G", each
// host file once; empty on a night that wrote no news bulletin.
std::string news_line(const Night& night);

// The lines that close the transcript: the news line when there is one, then the summary.
std::vector<std::string> closing_lines(const Night& night);

}  // namespace bingo::numdraw
