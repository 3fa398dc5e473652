// The terminal console with mouse reports on a pseudo-terminal: asked for at the start,
// read as mouse events, and turned off at the end; with reports off nothing is asked and a
// stray report is no key.

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/terminal/terminal_console.h"

namespace bingo::platform {
namespace {

// The test holds the master end and plays the terminal, while the console under test works on the
// slave end. What type() writes reaches the console as input, and output() collects what the
// console sent.
class MousePty : public ::testing::Test {
 protected:
  void SetUp() override {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    // A skip here leaves slave_ at -1, and perhaps master_ too. TearDown still runs after a skip,
    // so it tests each descriptor before closing it.
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) GTEST_SKIP() << "no pseudo-terminal";
    slave_ = ::open(ptsname(master_), O_RDWR | O_NOCTTY);
    if (slave_ < 0) GTEST_SKIP() << "no pseudo-terminal";
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    ioctl(master_, TIOCSWINSZ, &size);
  }
  void TearDown() override {
    if (slave_ >= 0) ::close(slave_);
    if (master_ >= 0) ::close(master_);
  }
  void type(const std::string& bytes) const {
    ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // Reads until 50 ms pass with nothing new. The bytes are consumed, so a second call returns only
  // what was written since the first.
  std::string output() const {
    std::string out;
    char buf[4096];
    pollfd p{master_, POLLIN, 0};
    while (::poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
      const ssize_t n = ::read(master_, buf, sizeof buf);
      if (n <= 0) break;
      out.append(buf, static_cast<std::size_t>(n));
    }
    return out;
  }
  std::unique_ptr<TerminalConsole> open(MouseReports mouse) const {
    return std::make_unique<TerminalConsole>(::dup(slave_), slave_, TerminalCapabilities{}, true, mouse);
  }

  int master_ = -1;
  int slave_ = -1;
};

TEST_F(MousePty, ReportsAskedForReadAndTurnedOff) {
  auto console = open(MouseReports::On);
  const std::string start = output();
  EXPECT_NE(start.find(kMouseOnSequence), std::string::npos);
  EXPECT_EQ(start.find(kMouseOffSequence), std::string::npos);

  // An SGR mouse report gives button, column, row: here button 0, column 30, row 12, with M for
  // the press and m for the release. MouseEvent::click takes the row first, hence (12, 30).
  type("\x1b[<0;30;12M\x1b[<0;30;12mq");
  EXPECT_EQ(console->wait_input(), Input(MouseEvent::click(12, 30)));
  EXPECT_EQ(console->wait_key(), Key::character('q')) << "the release is passed over";

  console.reset();
  const std::string end = output();
  const std::size_t off = end.find(kMouseOffSequence);
  ASSERT_NE(off, std::string::npos);
  EXPECT_EQ(end.find(kMouseOnSequence, off), std::string::npos) << "nothing asks for reports again";
}

TEST_F(MousePty, WithoutReportsNothingIsAskedAndAStrayReportIsNoKey) {
  auto console = open(MouseReports::Off);
  type("\x1b[<0;30;12Mq");
  const Input input = console->wait_input();
  EXPECT_EQ(input, Input(Key::character('q')));
  console.reset();
  // Read once, after the console is gone, so it covers start, run and end. The searches leave out
  // the final h or l, so either switching on or switching off would be found.
  const std::string all = output();
  EXPECT_EQ(all.find("\x1b[?1000"), std::string::npos);
  EXPECT_EQ(all.find("\x1b[?1006"), std::string::npos);
}

}  // namespace
}  // namespace bingo::platform
