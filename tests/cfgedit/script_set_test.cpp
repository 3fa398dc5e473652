// cfgedit --set against the form: every line's values, accepted and refused, get the
// same verdict and leave the same file whichever way they come in.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "cfgedit/config_form.h"
#include "cfgedit/generation.h"
#include "cfgedit/load_for_edit.h"
#include "cfgedit/script_fixture.h"
#include "cfgedit/text_values.h"
#include "gamefiles/config_file.h"

namespace bingo::cfgedit {
namespace {

using namespace std::chrono_literals;
using testing::kCtrlY;
using testing::kEnter;
using testing::kEsc;

// The file a case starts from: the defaults, or the defaults with both news bulletins.
enum class Start { Defaults, Bulletins };

std::string start_bytes(Start start) {
  gamefiles::Config config = gamefiles::Config::defaults();
  if (start == Start::Bulletins) {
    config.text_bulletin_path = "C:\\PCB\\GEN\\BLT5";
    config.ansi_bulletin_path = "C:\\PCB\\GEN\\BLT5G";
  }
  return gamefiles::write_config(config);
}

struct Case {
  Start start;
  int line;
  const char* typed;    // on the command line, UTF-8
  // Needed only where the two encodings differ: the accented e is C3 A9 on the command line but
  // the single key 82 in the form.
  const char* keys;     // typed into the field, CP437 (nullptr: the same as `typed`)
  bool accepted;
  // Null for a refused value, and read only when the row is marked accepted.
  const char* stored;   // the line in the file afterwards, for an accepted value
  // Decides how many Enter keys are fed after the value, so a wrong flag would put the later
  // answers into the wrong prompts.
  bool ansi_asked;      // the form asks line 18 after this value
};

// From the help pages' examples and the form's edges: both ends of every range and one
// past them, the numeric value at the start of a text, the yes/no words, the bulletin rule.
const Case kCases[] = {
    {Start::Defaults, 1, "c:\\pcb\\node1\\pcboard.sys", nullptr, true, "C:\\PCB\\NODE1\\PCBOARD.SYS", false},
    {Start::Defaults, 1, "C:\\PCB\\PCBOARD.SYS", nullptr, true, "C:\\PCB\\PCBOARD.SYS", false},
    {Start::Defaults, 1, "", nullptr, true, "", false},
    {Start::Defaults, 2, "Jo's, \"Board\"", nullptr, true, "Jo's, \"Board\"", false},
    {Start::Defaults, 2, "Caf\xC3\xA9 \xE2\x94\x80 Bingo", "Caf\x82 \xC4 Bingo", true, "Caf\x82 \xC4 Bingo", false},
    {Start::Defaults, 2, "", nullptr, true, "", false},
    {Start::Defaults, 3, "  Ann  ", nullptr, true, "Ann", false},
    {Start::Defaults, 4, "Lee", nullptr, true, "Lee", false},
    {Start::Defaults, 5, "000", nullptr, true, "000", false},
    {Start::Defaults, 5, "ab-123", nullptr, true, "ab-123", false},
    {Start::Defaults, 6, "49", nullptr, false, nullptr, false},
    {Start::Defaults, 6, "50", nullptr, true, "50", false},
    {Start::Defaults, 6, "999", nullptr, true, "999", false},
    {Start::Defaults, 6, "1000", nullptr, false, nullptr, false},
    {Start::Defaults, 6, "100abc", nullptr, true, "100abc", false},
    {Start::Defaults, 7, "0", nullptr, false, nullptr, false},
    {Start::Defaults, 7, "1", nullptr, true, "1", false},
    {Start::Defaults, 7, "10", nullptr, true, "10", false},
    {Start::Defaults, 7, "11", nullptr, false, nullptr, false},
    {Start::Defaults, 7, "07", nullptr, true, "07", false},
    {Start::Defaults, 7, "2.5", nullptr, true, "2.5", false},
    {Start::Defaults, 7, "10.5", nullptr, false, nullptr, false},
    {Start::Defaults, 7, "", nullptr, false, nullptr, false},
    {Start::Defaults, 8, "1", nullptr, false, nullptr, false},
    {Start::Defaults, 8, "2", nullptr, true, "2", false},
    {Start::Defaults, 8, "100", nullptr, true, "100", false},
    {Start::Defaults, 8, "101", nullptr, false, nullptr, false},
    {Start::Defaults, 9, "1", nullptr, true, "1", false},
    {Start::Defaults, 9, "30", nullptr, true, "30", false},
    {Start::Defaults, 9, "31", nullptr, false, nullptr, false},
    {Start::Defaults, 10, "0", nullptr, false, nullptr, false},
    {Start::Defaults, 10, "30", nullptr, true, "30", false},
    {Start::Defaults, 11, "7", nullptr, true, "7", false},
    {Start::Defaults, 11, "8", nullptr, false, nullptr, false},
    {Start::Defaults, 12, "50", nullptr, true, "50", false},
    {Start::Defaults, 12, "51", nullptr, false, nullptr, false},
    {Start::Defaults, 12, "x10", nullptr, false, nullptr, false},
    {Start::Defaults, 13, "y", nullptr, true, "Y", false},
    {Start::Defaults, 13, "yes", nullptr, true, "YES", false},
    {Start::Defaults, 13, "No", nullptr, true, "NO", false},
    {Start::Defaults, 13, "nah", nullptr, true, "NAH", false},
    {Start::Defaults, 13, "maybe", nullptr, false, nullptr, false},
    {Start::Defaults, 13, "", nullptr, false, nullptr, false},
    {Start::Defaults, 14, "0", nullptr, true, "0", false},
    {Start::Defaults, 14, "2", nullptr, true, "2", false},
    {Start::Defaults, 14, "3", nullptr, false, nullptr, false},
    {Start::Defaults, 14, "COM", nullptr, true, "COM", false},
    {Start::Defaults, 15, "n", nullptr, true, "N", false},
    {Start::Defaults, 15, "YESS", nullptr, false, nullptr, false},
    {Start::Defaults, 15, "", nullptr, false, nullptr, false},
    {Start::Defaults, 16, "0", nullptr, true, "0", false},
    {Start::Defaults, 16, "22", nullptr, true, "22", false},
    {Start::Defaults, 16, "23", nullptr, false, nullptr, false},
    {Start::Defaults, 16, "xyz", nullptr, true, "xyz", false},
    {Start::Defaults, 17, "", nullptr, true, "No Bulletins", false},
    {Start::Defaults, 17, "news.txt", nullptr, true, "No Bulletins", false},
    {Start::Defaults, 17, "c:\\pcb\\gen\\blt5", nullptr, true, "C:\\PCB\\GEN\\BLT5", true},
    {Start::Defaults, 17, "  c:\\bull.txt", nullptr, true, "No Bulletins", false},  // a first character that is a blank
    {Start::Defaults, 17, "c:\\bull.txt  ", nullptr, true, "C:\\BULL.TXT", true},
    {Start::Bulletins, 17, "c:\\pcb\\gen\\news", nullptr, true, "C:\\PCB\\GEN\\NEWS", true},
    {Start::Bulletins, 17, "", nullptr, true, "No Bulletins", false},
    {Start::Bulletins, 18, "c:\\pcb\\gen\\newsg", nullptr, true, "C:\\PCB\\GEN\\NEWSG", true},
    {Start::Bulletins, 18, "  c:\\x.ans  ", nullptr, false, nullptr, true},  // Illegal Entry
    {Start::Bulletins, 18, "c:\\x.ans  ", nullptr, true, "C:\\X.ANS", true},
    {Start::Bulletins, 18, "", nullptr, false, nullptr, true},
};

struct Outcome {
  bool accepted = false;
  std::string bytes;  // the file afterwards
};

// Plays a whole session of the form on a scratch directory. All keys are queued before the form
// runs, so their number and order must match the prompts exactly. The file is written by the
// generation step after the form, not by the form itself.
Outcome through_the_form(const Case& c) {
  testing::ScriptFixture f;
  f.dir.write("Bingo.CFG", start_bytes(c.start));
  load_for_edit(f.editor);
  for (int line = 1; line < c.line; ++line) f.console.feed(kEnter);
  // Clears the old value first, so that the typed text replaces it.
  f.console.feed(kCtrlY);
  f.console.type_line(c.keys != nullptr ? c.keys : c.typed);
  if (c.accepted) {
    // Enter on every later field, Yes, and one file.
    const int last = c.ansi_asked ? 18 : 17;
    for (int line = c.line + 1; line <= last; ++line) f.console.feed(kEnter);
    f.console.feed(kEnter);
    // An empty answer keeps the file count offered, so the result goes to Bingo.CFG, the file read
    // back below.
    f.console.type_line("");
  } else {
    // Escape leaves the form. Without it the queue would run out while the form still waits at the
    // field.
    f.console.feed(kEsc);  // the refused field again
  }
  run_config_form(f.editor);
  // After an abandoned form nothing is generated, and the file keeps its starting bytes.
  if (!f.editor.form_abandoned) generate_config_files(f.editor);
  // A pause of two seconds is taken as the sign that the form refused an entry. Both conditions
  // matter: an accepted value needs a session with no such pause that was also carried through to
  // its end.
  return {f.console.pauses_of(2000ms) == 0 && !f.editor.form_abandoned, f.dir.read("Bingo.CFG")};
}

// Runs the same case through --set in a fresh directory. The full run goes back through the
// reference, so the caller can check the exit status and messages that Outcome does not hold.
Outcome through_set(const Case& c, testing::ScriptRun& run) {
  testing::ScriptFixture f;
  f.dir.write("Bingo.CFG", start_bytes(c.start));
  // An empty value becomes, for example, "7=", which sets the line to nothing and is still judged
  // by that line's rules.
  run = f.script({"--set", std::to_string(c.line) + "=" + c.typed});
  return {run.status == 0, f.dir.read("Bingo.CFG")};
}

// Each route is compared with the table as well as with the other. If only the two were compared,
// a mistake they share would go unnoticed.
TEST(ScriptSet, EveryLineGivesTheFormsVerdictAndTheFormsFile) {
  for (const Case& c : kCases) {
    const std::string label = "line " + std::to_string(c.line) + " \"" + c.typed + "\"";
    const Outcome form = through_the_form(c);
    testing::ScriptRun run;
    const Outcome set = through_set(c, run);
    EXPECT_EQ(form.accepted, c.accepted) << label;
    EXPECT_EQ(set.accepted, c.accepted) << label << ": " << run.err;
    EXPECT_EQ(set.bytes, form.bytes) << label;
    if (c.accepted) {
      EXPECT_EQ(gamefiles::read_config(set.bytes).line(c.line), c.stored) << label;
      EXPECT_EQ(run.err, "") << label;
    } else {
      EXPECT_EQ(set.bytes, start_bytes(c.start)) << label;
      EXPECT_EQ(run.status, kExitRefused) << label;
      EXPECT_NE(run.err.find("line " + std::to_string(c.line) + ", "), std::string::npos) << label << ": " << run.err;
      // Every refusal in the table is one of the form's own, so --set must use the form's words
      // for it, followed by a reason.
      EXPECT_NE(run.err.find(": Illegal Entry -- "), std::string::npos) << label << ": " << run.err;
    }
  }
}

}  // namespace
}  // namespace bingo::cfgedit
