// cfgedit --show and --set on the files: what is shown, what is refused before anything
// is written, what an accepted value leaves of the rest of the file, and the wait for a
// night that holds the directory.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "cfgedit/script_fixture.h"
#include "gamefiles/config_file.h"
#include "platform/files/directory_lock.h"

namespace bingo::cfgedit {
namespace {

using testing::ScriptFixture;
using testing::ScriptRun;

// Builds the bytes of a whole config file that differs from the defaults in one line. Lines are
// numbered from 1, as --show numbers them, so 2 is the BBS name. The value is handed over as it
// is, with no check of width, range or characters here. That lets a test plant a value --set might
// refuse, and it means text beyond ASCII must already be in code page 437.
std::string defaults_with(int line, std::string_view value) {
  gamefiles::Config config = gamefiles::Config::defaults();
  config.line(line) = std::string(value);
  return gamefiles::write_config(config);
}

TEST(ScriptShow, ListsTheEighteenValuesWithTheFormsLabels) {
  ScriptFixture f;
  // The file holds code page 437: byte 82 is the accented e and C4 the horizontal line. The
  // expected output has the same two characters as UTF-8, two bytes and three bytes long, so a
  // listing that copied the bytes through would fail here.
  f.dir.write("Bingo.CFG", defaults_with(2, "Caf\x82 \xC4 Board"));
  const ScriptRun run = f.script({"--show"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out,
            "1: Location of PCBoard.sys: C:\\PCB\\PCBOARD.SYS\n"
            "2: BBS Name: Caf\xC3\xA9 \xE2\x94\x80 Board\n"
            "3: Sysop First Name: \n"
            "4: Sysop Last Name: \n"
            "5: Serial Number: 000\n"
            "6: Max Sell: 999\n"
            "7: Max Buy: 5\n"
            "8: Winning Percentage: 70\n"
            "9: Game Start: 3\n"
            "10: Game Pass: 3\n"
            "11: Night Pick: 3\n"
            "12: Card Cost: 10\n"
            "13: Downloadable Cards: N\n"
            "14: Com Port: 0\n"
            "15: Printer: N\n"
            "16: Game Style: 0\n"
            "17: Bulletin (Text Version): No Bulletins\n"
            "18: Bulletin (ANSI Version): No Bulletins\n");
  // Outside UTF-8 the ASCII stand-ins of the screens.
  const ScriptRun ascii = f.script({"--show"}, platform::Charset::Ascii);
  // The line break in front ties the match to the start of a line. The accented e comes out as a
  // plain e and the horizontal line as a hyphen.
  EXPECT_NE(ascii.out.find("\n2: BBS Name: Cafe - Board\n"), std::string::npos) << ascii.out;
}

// Without a name, Bingo.CFG comes before Bingo1.CFG, in whatever case it is spelled, and a lone
// Bingo2.CFG is not picked up. The last row needs a file system that tells case apart: two files
// then answer to one name, and the command refuses to choose between them.
TEST(ScriptShow, TakesTheFileEditConfigurationLoadsOrTheOneNamed) {
  const struct {
    std::vector<std::string> files;  // written, each with its name as line 2
    std::vector<std::string> args;
    int status;
    const char* shown;  // line 2 shown, or the message on standard error
  } cases[] = {
      {{"Bingo.CFG", "Bingo1.CFG"}, {"--show"}, 0, "2: BBS Name: Bingo.CFG"},
      {{"Bingo1.CFG", "Bingo2.CFG"}, {"--show"}, 0, "2: BBS Name: Bingo1.CFG"},
      {{"BINGO.CFG"}, {"--show"}, 0, "2: BBS Name: BINGO.CFG"},
      {{"Bingo1.CFG", "Bingo2.CFG"}, {"--show", "bingo2.cfg"}, 0, "2: BBS Name: Bingo2.CFG"},
      {{"Bingo2.CFG"}, {"--show"}, 1,
       "cfgedit: Can't find Bingo.CFG or Bingo1.cfg -- Run First Time Configuration, or cfgedit --set\n"},
      {{"Bingo.CFG"}, {"--show", "Bingo7.CFG"}, 1, "cfgedit: Can't find Bingo7.CFG\n"},
      {{"Bingo.CFG", "BINGO.CFG"}, {"--show"}, 1, "cfgedit: Can't read Bingo.Cfg: "},
  };
  for (const auto& c : cases) {
    ScriptFixture f;
    for (const std::string& name : c.files) f.dir.write(name, defaults_with(2, name));
    const ScriptRun run = f.script(c.args);
    const std::string label = c.args.back() + " with " + c.files.front();
    EXPECT_EQ(run.status, c.status) << label;
    if (c.status == 0) {
      EXPECT_NE(run.out.find(std::string("\n") + c.shown + "\n"), std::string::npos) << label << run.out;
    } else {
      EXPECT_EQ(run.out, "") << label;
      // Finding the text at position 0 makes this a prefix test. The row that ends in "Can't read
      // Bingo.Cfg: " leaves the reason after the colon open.
      EXPECT_EQ(run.err.rfind(c.shown, 0), 0u) << label << ": " << run.err;
    }
  }
}

// Positions in the messages count characters, not bytes: in "Caf" followed by a three-byte sign,
// the sign is character 4. A stray byte or a sequence cut short counts as one character too, so
// "a" and a lone C3 is refused at character 2.
TEST(ScriptSet, RefusesWhatNoFieldCouldHoldAndNamesEachRefusal) {
  const struct {
    // All of these go into one command. The row with 7=0 and 8=1 expects both refusals in the same
    // run, so checking may not stop at the first bad value.
    std::vector<std::string> values;
    platform::Charset charset;
    const char* said;
  } cases[] = {
      {{"7=12345678"}, platform::Charset::Utf8,
       "line 7, Max Buy: \"12345678\": Illegal Entry -- longer than the field's 7 characters"},
      {{"1=" + std::string(26, 'x')}, platform::Charset::Utf8, "Illegal Entry -- longer than the field's 25 characters"},
      {{"2=Caf\xE2\x82\xAC"}, platform::Charset::Utf8, "line 2, BBS Name: character 4 has no place in code page 437"},
      {{"2=\xE2\x98\xBA"}, platform::Charset::Utf8, "line 2, BBS Name: character 1 has no place in code page 437"},
      {{"3=ab\xFF"}, platform::Charset::Utf8, "line 3, Sysop First Name: character 3 has no place in code page 437"},
      {{"3=a\xC3"}, platform::Charset::Utf8, "line 3, Sysop First Name: character 2 has no place in code page 437"},
      {{"2=a\tb"}, platform::Charset::Utf8, "line 2, BBS Name: character 2 is a control character"},
      {{"2=a\r\nb"}, platform::Charset::Utf8, "line 2, BBS Name: character 2 is a control character"},
      {{"2=Caf\xC3\xA9"}, platform::Charset::Ascii,
       "line 2, BBS Name: character 4 is not ASCII, and the locale is not UTF-8"},
      {{"18=c:\\gen\\blt5g"}, platform::Charset::Utf8,
       "line 18, Bulletin (ANSI Version): \"c:\\gen\\blt5g\": Illegal Entry -- line 17 is \"No Bulletins\", so line 18 "
       "is too"},
      {{"17=news", "18=c:\\gen\\blt5g"}, platform::Charset::Utf8, "so line 18 is too"},
      {{"7=0", "8=1"}, platform::Charset::Utf8,
       "line 7, Max Buy: \"0\": Illegal Entry -- a number from 1 to 10\n"
       "cfgedit: line 8, Winning Percentage: \"1\": Illegal Entry -- a number from 2 to 100\n"
       "cfgedit: nothing was written to Bingo.CFG"},
      {{"13=maybe"}, platform::Charset::Utf8,
       "Illegal Entry -- Y, YES, N, NO, or a word of up to 3 characters that begins with Y or N"},
  };
  for (const auto& c : cases) {
    ScriptFixture f;
    f.dir.write("Bingo.CFG", testing::default_config_bytes());
    std::vector<std::string> args = {"--set"};
    args.insert(args.end(), c.values.begin(), c.values.end());
    const ScriptRun run = f.script(args, c.charset);
    EXPECT_EQ(run.status, kExitRefused) << c.said;
    EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("cfgedit: nothing was written to Bingo.CFG\n"), std::string::npos) << run.err;
    EXPECT_EQ(f.dir.read("Bingo.CFG"), testing::default_config_bytes()) << c.said;
  }
}

// A field holding a longer value (a hand-edited file) is as wide as that value, as on the
// form.
TEST(ScriptSet, AFieldIsAsWideAsTheValueItHolds) {
  ScriptFixture f;
  f.dir.write("Bingo.CFG", defaults_with(2, std::string(60, 'a')));
  // Sixty characters pass because the file already holds sixty.
  EXPECT_EQ(f.script({"--set", "2=" + std::string(60, 'b')}).status, 0);
  EXPECT_EQ(f.dir.read("Bingo.CFG"), defaults_with(2, std::string(60, 'b')));
  // The file now holds the sixty characters written above, so sixty-one is exactly one too many.
  EXPECT_EQ(f.script({"--set", "2=" + std::string(61, 'c')}).status, kExitRefused);
}

TEST(ScriptSet, ARefusedValueLeavesTheFileAsItWas) {
  ScriptFixture f;
  const std::string name = f.dir.str() + "/Bingo.CFG";
  // The path is in lower case on purpose. If the file were rewritten with its values passed
  // through the form's rules, the path would be upper-cased and the comparison of bytes would show
  // it.
  const std::string bytes = defaults_with(1, "c:\\pcb\\node1\\pcboard.sys");
  f.dir.write("Bingo.CFG", bytes);
  // An unusual mode, so that a file created afresh with ordinary permissions would stand out.
  ASSERT_EQ(::chmod(name.c_str(), 0604), 0);
  // As root, a file of another account: a write would make it root's.
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(name.c_str(), 4321, 4321), 0);
  }
  struct stat before{};
  ASSERT_EQ(::stat(name.c_str(), &before), 0);
  const ScriptRun run = f.script({"--set", "6=500", "7=11"});
  EXPECT_EQ(run.status, kExitRefused);
  struct stat after{};
  ASSERT_EQ(::stat(name.c_str(), &after), 0);
  EXPECT_EQ(f.dir.read("Bingo.CFG"), bytes);
  // Equal bytes alone would not prove that nothing was written. A new file renamed over the old
  // one would normally have another inode number.
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
  // A rewrite in place keeps the inode but moves the modification time, perhaps by less than a
  // second, so the nanoseconds are compared too.
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
}

// Only the lines given change: a value the form would rework on its way through (a path
// in lower case, a yes/no word in lower case) stays as the file holds it.
TEST(ScriptSet, EveryOtherLineStaysAsItWas) {
  ScriptFixture f;
  const std::string before = testing::config_bytes({"c:\\pcb\\pcboard.sys", "The Board", "", "", "000", "999", "07",
                                                    "70", "3", "3", "3", "10", "yes", "0", "n", "0",
                                                    "C:\\GEN\\BLT5", "C:\\GEN\\BLT5G"});
  f.dir.write("Bingo.CFG", before);
  const ScriptRun run = f.script({"--set", "6=500", "12=25"});
  EXPECT_EQ(run.status, 0) << run.err;
  std::string expected = before;
  // The line ends around the number make the search match a whole line, not digits inside another
  // value. The 7 is the length of what is replaced: two bytes, three digits, two bytes. If the
  // text were not found, replace would throw instead of passing quietly.
  expected.replace(expected.find("\r\n999\r\n"), 7, "\r\n500\r\n");
  expected.replace(expected.find("\r\n10\r\n"), 6, "\r\n25\r\n");
  EXPECT_EQ(f.dir.read("Bingo.CFG"), expected);
}

TEST(ScriptSet, MakesAMissingFileFromTheDefaults) {
  const struct {
    std::vector<std::string> args;
    const char* written;
  } cases[] = {
      {{"--set", "2=The Board"}, "Bingo.CFG"},
      {{"--set", "2=The Board", "Bingo1.CFG"}, "Bingo1.CFG"},
  };
  for (const auto& c : cases) {
    ScriptFixture f;
    // The directory is empty at this point, so the whole file must come from the defaults plus the
    // one value given.
    const ScriptRun run = f.script(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(f.dir.read(c.written), defaults_with(2, "The Board")) << c.written;
  }
  // Without a name, the file "Edit Configuration" loads is the one changed.
  ScriptFixture f;
  f.dir.write("Bingo1.CFG", testing::default_config_bytes());
  EXPECT_EQ(f.script({"--set", "2=The Board"}).status, 0);
  EXPECT_EQ(f.dir.read("Bingo1.CFG"), defaults_with(2, "The Board"));
  // Creating Bingo.CFG here would also hide the change from later runs, because that name is
  // looked for before Bingo1.CFG.
  EXPECT_FALSE(f.dir.exists("Bingo.CFG"));
}

// A night holds the directory: --set says so, waits as the form waits, and writes once
// the night is over.
TEST(ScriptSet, WaitsForANightThatHoldsTheDirectoryThenWrites) {
  ScriptFixture f;
  f.dir.write("Bingo.CFG", testing::default_config_bytes());
  auto night = std::make_unique<platform::DirectoryLock>();
  // With a wait of zero the lock is taken at once or the test stops, so the night surely holds the
  // directory before --set starts.
  ASSERT_EQ(night->take(f.dir.str(), platform::DirectoryLock::Mode::Exclusive, std::chrono::milliseconds(0)),
            platform::DirectoryLock::Result::Taken);
  // The clock starts before the thread does, so the thread's sleep of 500 ms lies wholly inside
  // the measured time.
  const auto start = std::chrono::steady_clock::now();
  std::thread ends([&night, &f] {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Nothing was written while the night held the directory.
    EXPECT_EQ(f.dir.read("Bingo.CFG"), testing::default_config_bytes());
    // The release must come after the read above; the other way round, --set could write first and
    // the check would fail by chance.
    night->release();
  });
  // This call blocks on the test's own thread until the other thread lets go of the lock.
  const ScriptRun run = f.script({"--set", "7=9"});
  // The thread uses the lock and the fixture by reference, so it has to end before they go out of
  // scope. Destroying a thread that was not joined would also end the program.
  ends.join();
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  EXPECT_EQ(run.status, 0);
  // The whole of standard error is compared, so the notice must appear once and not again for each
  // attempt at the lock.
  EXPECT_EQ(run.err, "cfgedit: The nightly run is using this directory. Waiting for it to end.\n");
  EXPECT_EQ(f.dir.read("Bingo.CFG"), defaults_with(7, "9"));
}

}  // namespace
}  // namespace bingo::cfgedit
