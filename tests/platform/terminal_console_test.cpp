#include "platform/terminal/terminal_console.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/terminal/host_console.h"
#include "platform/terminal/no_terminal_console.h"

namespace bingo::platform {
namespace {

using namespace std::chrono_literals;

// A pseudo-terminal: the console gets the terminal side, the test plays the
// terminal emulator on the master side.
class Pty {
 public:
  Pty() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    set_size(25, 80);
  }
  ~Pty() {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  bool ok() const { return master_ >= 0 && slave_ >= 0; }
  int slave() const { return slave_; }
  void type(const std::string& bytes) const {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Everything the console has sent so far.
  std::string output() const {
    std::string out;
    char buf[4096];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
  void set_size(int rows, int columns) const {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(columns);
    ioctl(master_, TIOCSWINSZ, &size);
  }
  termios modes() const {
    termios t{};
    tcgetattr(slave_, &t);
    return t;
  }
  TerminalConsole* open_console(TerminalCapabilities caps = {}) const {
    return new TerminalConsole(::dup(slave_), slave_, caps, true);
  }

 private:
  int master_ = -1;
  int slave_ = -1;
};

bool same_modes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
         a.c_lflag == b.c_lflag && a.c_cc[VMIN] == b.c_cc[VMIN] && a.c_cc[VTIME] == b.c_cc[VTIME];
}

class TerminalConsoleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pty_.ok()) GTEST_SKIP() << "no pseudo-terminal";
    before_ = pty_.modes();
  }
  Pty pty_;
  termios before_{};
};

TEST_F(TerminalConsoleTest, RawWhileRunningAndRestoredWithScreenModesAtTheEnd) {
  {
    std::unique_ptr<TerminalConsole> console(pty_.open_console());
    ASSERT_TRUE(console->raw_mode());
    const termios raw = pty_.modes();
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO), 0u);
    EXPECT_EQ(raw.c_iflag & IXON, 0u);
    EXPECT_NE(raw.c_lflag & ISIG, 0u);  // Ctrl+C and Ctrl+Z keep working
    EXPECT_EQ(pty_.output(), "\x1b[?7l");  // autowrap off, nothing drawn yet
    console->video().put(1, 1, Cell{'A', 0x1F});
    console->video().set_cursor(10, 5);
    console->present();
    const std::string frame = pty_.output();
    EXPECT_EQ(frame.rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
    EXPECT_NE(frame.find("\x1b[0;97;44mA"), std::string::npos);
  }
  EXPECT_TRUE(same_modes(pty_.modes(), before_));
  // Cursor to the text cursor, default colours, autowrap, the terminal's cursor, shown.
  EXPECT_EQ(pty_.output(), "\x1b[10;5H\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h");
}

TEST_F(TerminalConsoleTest, KeysAreDecodedAndALoneEscComesAfterItsTimeout) {
  std::unique_ptr<TerminalConsole> console(pty_.open_console());
  pty_.type("\x1b[A" "\x1b[[A" "x\r");
  EXPECT_EQ(console->wait_key(), Key::extended(scan::Up));
  EXPECT_EQ(console->wait_key(), Key::extended(scan::F1));
  EXPECT_EQ(console->wait_key(), Key::character('x'));
  EXPECT_EQ(console->wait_key(), Key::character(13));
  pty_.type("\x1b");
  EXPECT_EQ(console->wait_key(), Key::character(27));
  EXPECT_FALSE(console->key_waiting());
}

TEST_F(TerminalConsoleTest, APauseEndsOnAKeyThatStaysForTheNextRead) {
  std::unique_ptr<TerminalConsole> console(pty_.open_console());
  EXPECT_FALSE(console->pause(20ms));
  pty_.type("\x1b[6~");
  EXPECT_TRUE(console->pause(60s));
  EXPECT_TRUE(console->key_waiting());
  EXPECT_EQ(console->wait_key(), Key::extended(scan::PgDn));
}

TEST_F(TerminalConsoleTest, ScreenSizeDecidesTheVideoMode) {
  std::unique_ptr<TerminalConsole> console(pty_.open_console());
  struct Case {
    int rows, columns;
    bool supported;
  };
  for (Case c : {Case{25, 80, true}, Case{50, 132, true}, Case{24, 80, false},
                 Case{25, 79, false}, Case{0, 0, true}}) {
    pty_.set_size(c.rows, c.columns);
    EXPECT_EQ(console->video_mode_supported(), c.supported) << c.rows << "x" << c.columns;
  }
}

TEST_F(TerminalConsoleTest, AResizeRepaintsTheWholeScreen) {
  std::unique_ptr<TerminalConsole> console(pty_.open_console());
  console->present();
  pty_.output();
  console->present();
  EXPECT_EQ(pty_.output(), "");
  raise(SIGWINCH);
  console->present();
  EXPECT_EQ(pty_.output().rfind("\x1b[0m\x1b[H\x1b[2J", 0), 0u);
}

TEST_F(TerminalConsoleTest, BeepRingsTheBellAndTheWindowSoundsStayQuiet) {
  std::unique_ptr<TerminalConsole> console(pty_.open_console());
  pty_.output();
  for (Sound s : {Sound::Click, Sound::RisingSweep, Sound::FallingSweep}) console->sound(s);
  EXPECT_EQ(pty_.output(), "");
  console->sound(Sound::Beep);
  EXPECT_EQ(pty_.output(), "\a");
}

// A signal that ends the program puts the terminal back first, then ends it as the
// signal would have; the child process plays the program. The cursor goes below the
// picture, on a line of its own, whatever row the text cursor stood on.
class EndingSignal : public ::testing::TestWithParam<int> {};

// What the terminal received from a child that showed `draw`'s picture with the text
// cursor high on the screen and was then ended by `sig`; the child's wait status in `status`.
template <class Draw>
std::string ended_by_signal(const Pty& pty, int sig, Draw draw, int& status) {
  pid_t child = fork();
  if (child < 0) return {};
  if (child == 0) {
    rlimit no_core{0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    TerminalConsole* console = pty.open_console();
    draw(console->video());
    console->video().set_cursor(3, 7);
    console->present();
    raise(sig);
    _exit(0);  // not reached
  }
  waitpid(child, &status, 0);
  return pty.output();
}

TEST_P(EndingSignal, RestoresTheTerminalThenDiesOfTheSignal) {
  Pty pty;
  if (!pty.ok()) GTEST_SKIP() << "no pseudo-terminal";
  const termios before = pty.modes();
  const int sig = GetParam();
  int status = 0;
  const std::string out =
      ended_by_signal(pty, sig, [](VideoMemory& video) { video.put(10, 5, Cell{'X', 0x07}); }, status);
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), sig);
  EXPECT_TRUE(same_modes(pty.modes(), before));
  EXPECT_NE(out.find("\x1b[10;1H\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h\r\n"), std::string::npos) << out;  // onlcr: LF as CR LF
}

TEST(EndingSignalCursor, GoesBelowTheLastRowThatShowsAnything) {
  struct Case {
    const char* what;
    void (*draw)(VideoMemory&);
    std::string leaving;  // the cursor's move, the restore and what follows it
  };
  const std::string restore = "\x1b[0m\x1b[?7h\x1b[0 q\x1b[?25h";
  const Case cases[] = {
      {"nothing drawn", [](VideoMemory&) {}, "\x1b[1;1H" + restore},
      {"blanks on black", [](VideoMemory& v) { v.fill(Cell{' ', 0x0F}); }, "\x1b[1;1H" + restore},
      {"a character on row 12", [](VideoMemory& v) { v.put(12, 80, Cell{'.', 0x07}); }, "\x1b[12;1H" + restore + "\r\n"},
      {"a blue row 25", [](VideoMemory& v) { v.put(25, 1, Cell{' ', 0x1F}); }, "\x1b[25;1H" + restore + "\r\n"},
  };
  for (const Case& c : cases) {
    Pty pty;
    if (!pty.ok()) GTEST_SKIP() << "no pseudo-terminal";
    int status = 0;
    const std::string out = ended_by_signal(pty, SIGTERM, c.draw, status);
    EXPECT_TRUE(WIFSIGNALED(status)) << c.what;
    ASSERT_GE(out.size(), c.leaving.size()) << c.what;
    EXPECT_EQ(out.substr(out.size() - c.leaving.size()), c.leaving) << c.what;
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT,
                                           SIGFPE));

// A program started with a signal ignored (nohup, a background job of a script) keeps
// ignoring it, as a shell expects of every program.
TEST(IgnoredSignal, StaysIgnoredWhileTheConsoleRuns) {
  Pty pty;
  if (!pty.ok()) GTEST_SKIP() << "no pseudo-terminal";
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGHUP, SIG_IGN);
    TerminalConsole* console = pty.open_console();
    raise(SIGHUP);
    delete console;
    _exit(7);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
}

// A program that calls exit() with its console still open: the atexit backstop
// shows the last frame and then puts the terminal back.
TEST_F(TerminalConsoleTest, ExitWithTheConsoleOpenShowsTheLastFrameAndRestores) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    TerminalConsole* console = pty_.open_console();
    console->present();
    console->video().put(2, 3, Cell{'Q', 0x07});
    console->video().set_cursor(4, 1);
    std::exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string out = pty_.output();
  EXPECT_NE(out.find("\x1b[2;3HQ\x1b[4H\x1b[4;1H\x1b[0m\x1b[?7h"), std::string::npos) << out;
  EXPECT_TRUE(same_modes(pty_.modes(), before_));
}

TEST_F(TerminalConsoleTest, StopProgramRestoresPrintsTheMessageAndFails) {
  EXPECT_EXIT(
      {
        TerminalConsole* console = pty_.open_console();
        console->stop_program("Too many windows.");
      },
      ::testing::ExitedWithCode(1), "Too many windows\\.");
  EXPECT_TRUE(same_modes(pty_.modes(), before_));
}

TEST(HostConsoleChoice, FollowsTheEnvironment) {
  struct Case {
    const char* what;
    HostEnvironment env;
    HostChoice choice;
  };
  // xterm-256color from an emulator that says no more erases in the pen's colour;
  // every terminal named has a scrolling region.
  const TerminalCapabilities utf8{Charset::Utf8, ColourMode::Ansi16, true, false, true};
  const Case cases[] = {
      {"a pipe or a file", {false, "xterm", std::nullopt, "UTF-8"}, {false, {}}},
      {"cron: no TERM", {true, std::nullopt, std::nullopt, "ANSI_X3.4-1968"}, {false, {}}},
      {"TERM empty", {true, "", std::nullopt, "UTF-8"}, {false, {}}},
      {"TERM dumb", {true, "dumb", std::nullopt, "UTF-8"}, {false, {}}},
      {"xterm in UTF-8", {true, "xterm-256color", std::nullopt, "UTF-8"}, {true, utf8}},
      {"utf8 spelt low", {true, "screen", std::nullopt, "utf8"}, {true, {Charset::Utf8, ColourMode::Ansi16, false, false, true}}},
      {"the C locale", {true, "xterm", std::nullopt, "ANSI_X3.4-1968"},
       {true, {Charset::Ascii, ColourMode::Ansi16, true, false, true}}},
      {"Latin-1", {true, "xterm", std::nullopt, "ISO-8859-1"},
       {true, {Charset::Ascii, ColourMode::Ansi16, true, false, true}}},
      {"truecolor", {true, "xterm", "truecolor", "UTF-8"},
       {true, {Charset::Utf8, ColourMode::TrueColour, true, false, true}}},
      {"24bit", {true, "tmux-256color", "24bit", "UTF-8"},
       {true, {Charset::Utf8, ColourMode::TrueColour, true, true, true}}},
      {"the Linux console", {true, "linux", "truecolor", "UTF-8"},
       {true, {Charset::Utf8, ColourMode::LinuxConsole, true, false, true}}},
      {"a background job", {true, "xterm", std::nullopt, "UTF-8", true, 25, 80}, {false, {}}},
      {"80 x 24", {true, "xterm", std::nullopt, "UTF-8", false, 24, 80}, {false, {}}},
      {"79 x 25", {true, "xterm", std::nullopt, "UTF-8", false, 25, 79}, {false, {}}},
      {"80 x 25", {true, "xterm", std::nullopt, "UTF-8", false, 25, 80}, {true, utf8}},
      {"132 x 50", {true, "xterm", std::nullopt, "UTF-8", false, 50, 132}, {true, utf8}},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_host_console(c.env), c.choice) << c.what;
}

// Why nothing is drawn, in the order the causes are looked at, with the words the programs
// print; only a terminal that could be drawn on is one that was set aside.
TEST(HostConsoleChoice, SaysWhyNothingIsDrawn) {
  struct Case {
    const char* what;
    HostEnvironment env;
    std::optional<NoScreen> no_screen;
    const char* reason;
    bool set_aside;
  };
  using enum NoScreenCause;
  const Case cases[] = {
      {"a pipe", {false, "xterm", std::nullopt, "UTF-8", true, 24, 80}, NoScreen{NotATerminal},
       "standard output is not a terminal", false},
      {"no TERM", {true, std::nullopt, std::nullopt, "UTF-8", true, 24, 80}, NoScreen{TermUnset},
       "TERM is not set, so nothing says how to draw on this terminal", false},
      {"TERM dumb", {true, "dumb", std::nullopt, "UTF-8", true, 24, 80}, NoScreen{TermDumb},
       "TERM=dumb says this terminal cannot be drawn on", false},
      {"in the background", {true, "xterm", std::nullopt, "UTF-8", true, 24, 80}, NoScreen{Background},
       "run in the background; the terminal belongs to the foreground job", true},
      {"80 x 24", {true, "xterm", std::nullopt, "UTF-8", false, 24, 80}, NoScreen{TooSmall, 24, 80},
       "the terminal is 80 x 24 and the screen needs 80 x 25", true},
      {"100 x 20", {true, "xterm", std::nullopt, "UTF-8", false, 20, 100}, NoScreen{TooSmall, 20, 100},
       "the terminal is 100 x 20 and the screen needs 80 x 25", true},
      {"a size it does not say", {true, "xterm", std::nullopt, "UTF-8", false, 0, 0}, std::nullopt, "", false},
  };
  for (const Case& c : cases) {
    const std::optional<NoScreen> found = why_no_screen(c.env);
    ASSERT_EQ(found, c.no_screen) << c.what;
    if (!found) continue;
    EXPECT_EQ(no_screen_reason(*found), c.reason) << c.what;
    EXPECT_EQ(found->set_aside(), c.set_aside) << c.what;
  }
}

TEST(NoTerminalConsole, KeepsVideoMemoryPausesAndHasNoKeyboard) {
  NoTerminalConsole console;
  console.video().put(2, 2, Cell{'k', 0x1E});
  console.present();
  EXPECT_EQ(console.video().get(2, 2), (Cell{'k', 0x1E}));
  EXPECT_FALSE(console.has_keyboard());
  EXPECT_FALSE(console.is_watched());
  EXPECT_FALSE(console.key_waiting());
  EXPECT_TRUE(console.video_mode_supported());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(console.pause(30ms));
  EXPECT_GE(std::chrono::steady_clock::now() - start, 30ms);  // it really paused
  EXPECT_EXIT(console.wait_key(), ::testing::ExitedWithCode(1), "No keyboard");
}

// Where the output is no terminal, or the terminal is dumb, the host console sends
// nothing at all and leaves the terminal's settings alone.
TEST(HostConsole, WithoutATerminalNothingIsSentAndTermiosIsNotTouched) {
  struct Case {
    const char* term;
    bool stdout_on_pty;
  };
  for (Case c : {Case{"xterm", false}, Case{"dumb", true}}) {
    Pty pty;
    if (!pty.ok()) GTEST_SKIP() << "no pseudo-terminal";
    const termios before = pty.modes();
    char path[] = "/tmp/term-host-XXXXXX";
    int file = mkstemp(path);
    ASSERT_GE(file, 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setsid();  // no controlling terminal: /dev/tty is not the test's terminal
      dup2(c.stdout_on_pty ? pty.slave() : file, STDOUT_FILENO);
      dup2(pty.slave(), STDIN_FILENO);
      setenv("TERM", c.term, 1);
      auto console = open_host_console();
      console->video().put(1, 1, Cell{0x1B, 0x4F});
      console->present();
      console->sound(Sound::Beep);
      console->pause(1ms);
      console->delay(1ms);
      console.reset();
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.term;
    EXPECT_EQ(pty.output(), "") << c.term;
    struct stat st {};
    fstat(file, &st);
    EXPECT_EQ(st.st_size, 0) << c.term;
    EXPECT_TRUE(same_modes(pty.modes(), before)) << c.term;
    ::close(file);
    unlink(path);
  }
}

// A background job of a terminal (cmd & in an interactive shell) on a terminal set to
// tostop: the console the program opens says so, never touches the terminal's modes, and
// while it lives the program's lines reach the terminal instead of stopping it.
TEST(HostConsole, ABackgroundJobLeavesTheModesAloneAndItsLinesGetThrough) {
  Pty pty;
  if (!pty.ok()) GTEST_SKIP() << "no pseudo-terminal";
  termios modes = pty.modes();
  modes.c_lflag |= TOSTOP;
  tcsetattr(pty.slave(), TCSANOW, &modes);
  const termios before = pty.modes();
  pid_t leader = fork();
  ASSERT_GE(leader, 0);
  if (leader == 0) {
    // The session leader's group is the terminal's foreground; the job is a group of its own.
    setsid();
    if (ioctl(pty.slave(), TIOCSCTTY, 0) != 0) _exit(10);
    pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      dup2(pty.slave(), STDOUT_FILENO);
      setenv("TERM", "xterm", 1);
      HostConsole host = open_host_console_with_reason();
      if (!host.no_screen || host.no_screen->cause != NoScreenCause::Background) _exit(11);
      host.console->present();
      const std::string line = "Step: in the background\n";
      if (::write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) _exit(12);
      host.console.reset();
      struct sigaction after {};
      sigaction(SIGTTOU, nullptr, &after);
      _exit(after.sa_handler == SIG_DFL ? 0 : 13);  // the disposition of before is back
    }
    int status = 0;
    waitpid(job, &status, WUNTRACED);
    if (WIFSTOPPED(status)) {
      kill(job, SIGKILL);
      waitpid(job, &status, 0);
      _exit(20);  // the terminal stopped the job
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 30);
  }
  int status = 0;
  ASSERT_EQ(waitpid(leader, &status, 0), leader);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(pty.output(), "Step: in the background\r\n");  // the line, and no escape sequence
  EXPECT_TRUE(same_modes(pty.modes(), before));
}

}  // namespace
}  // namespace bingo::platform
