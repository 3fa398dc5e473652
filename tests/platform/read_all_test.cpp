#include "platform/host/read_all.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/host/dos_error_codes.h"
#include "platform/host/write_all.h"
#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

std::atomic<int> signals_seen{0};
void count_signal(int) { ++signals_seen; }

// SIGUSR1 counted, and without SA_RESTART, so that a read it lands in fails with EINTR.
class InterruptingSignal {
 public:
  InterruptingSignal() {
    struct sigaction action {};
    action.sa_handler = count_signal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGUSR1, &action, &old_);
  }
  ~InterruptingSignal() { ::sigaction(SIGUSR1, &old_, nullptr); }
  InterruptingSignal(const InterruptingSignal&) = delete;
  InterruptingSignal& operator=(const InterruptingSignal&) = delete;

 private:
  struct sigaction old_ {};
};

// Whether the thread sleeps in the kernel ("S" in /proc), as one blocked in a read does.
bool is_waiting(pid_t thread) {
  std::ifstream stat("/proc/self/task/" + std::to_string(thread) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'S';
}

// A pipe whose writer hands its pieces over one at a time: each piece only once the one
// before has been taken, so that every read of the reader comes back short; before each
// piece, while the reader waits on the empty pipe, it is sent a signal that cuts its
// read short with EINTR. The write end closes after the last piece.
class PiecemealPipe {
 public:
  explicit PiecemealPipe(std::vector<std::string> pieces) : reader_thread_(::gettid()) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
    read_end_ = ends[0];
    writer_ = std::thread([this, pieces = std::move(pieces), write_end = ends[1]] {
      sigset_t blocked;
      sigemptyset(&blocked);
      sigaddset(&blocked, SIGUSR1);
      pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
      for (const std::string& piece : pieces) {
        int unread = 1;
        while (!stop_ && unread > 0) {
          ::ioctl(write_end, FIONREAD, &unread);
          std::this_thread::yield();
        }
        while (!stop_ && !is_waiting(reader_thread_)) std::this_thread::yield();
        if (stop_) break;
        const int seen = signals_seen;
        ::tgkill(::getpid(), reader_thread_, SIGUSR1);
        while (signals_seen == seen) std::this_thread::yield();
        write_all(write_end, piece);
      }
      ::close(write_end);
    });
  }
  // A reader that gave up early (a read that failed) takes no more pieces: the writer
  // stops waiting for it.
  ~PiecemealPipe() {
    stop_ = true;
    writer_.join();
    ::close(read_end_);
  }
  PiecemealPipe(const PiecemealPipe&) = delete;
  PiecemealPipe& operator=(const PiecemealPipe&) = delete;
  int fd() const { return read_end_; }

 private:
  InterruptingSignal signal_;
  pid_t reader_thread_;
  std::atomic<bool> stop_{false};
  int read_end_ = -1;
  std::thread writer_;
};

// Bytes asked for come in pieces, each read cut short by a signal first: all of them are
// read, and no more than asked; only the end of the pipe makes fewer.
TEST(ReadAll, ReadsWhatWasAskedForAcrossShortReadsAndSignals) {
  struct Case {
    std::vector<std::string> pieces;
    std::size_t count;
  };
  const Case cases[] = {
      {{"NumDraw ", "has ", "confirmed"}, 17},  // the last piece read in part
      {{"NumDraw ", "has ", "confirmed"}, 21},  // every piece, to the byte
      {{"NumDraw ", "has ", "confirmed"}, 30},  // more than the pipe ever holds
      {{"one", "two"}, 0},
      {{}, 8},
  };
  for (const Case& c : cases) {
    std::string pieces;
    for (const std::string& piece : c.pieces) pieces += piece;
    PiecemealPipe pipe(c.pieces);
    std::string buffer(c.count, '\0');
    std::size_t got = 99;
    EXPECT_EQ(read_all(pipe.fd(), buffer.data(), buffer.size(), got), 0) << pieces << " " << c.count;
    EXPECT_EQ(got, std::min(c.count, pieces.size())) << pieces << " " << c.count;
    EXPECT_EQ(buffer.substr(0, got), pieces.substr(0, got)) << c.count;
    // What was not asked for stays in the pipe.
    std::string rest(64, '\0');
    std::size_t left = 0;
    ASSERT_EQ(read_all(pipe.fd(), rest.data(), rest.size(), left), 0);
    EXPECT_EQ(buffer.substr(0, got) + rest.substr(0, left), pieces) << c.count;
  }
}

// A whole file read to its end: what fstat told of its size is only where to start, and
// the bound is on what is there.
TEST(ReadAll, ReadsAWholeFileToItsEndWithinTheBound) {
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t expected;
    std::size_t most;
    std::int16_t error;
  };
  const std::string grown(200000, 'x');
  const Case cases[] = {
      {"as told", "Bingo.000", 9, 100, 0},
      {"empty", "", 0, 100, 0},
      {"grown past its told size, by more than a block", grown, 10, grown.size(), 0},
      {"shrunk below its told size", "abc", 10, 100, 0},
      {"exactly the bound", "0123456789", 10, 10, 0},
      {"one byte past the bound", "0123456789A", 11, 10, -dos_error::kFileTooLarge},
      {"grown past the bound", grown, 10, 100000, -dos_error::kFileTooLarge},
  };
  testing::ScratchDir scratch;
  for (const Case& c : cases) {
    scratch.write("file", c.bytes);
    const int fd = ::open((scratch.path() / "file").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::string bytes = "left over";
    EXPECT_EQ(read_all(fd, bytes, c.expected, c.most), c.error) << c.what;
    if (c.error == 0) {
      EXPECT_EQ(bytes, c.bytes) << c.what;
    }
    ::close(fd);
  }
}

// A descriptor that cannot be read gives its DOS error, in either form.
TEST(ReadAll, ADescriptorThatCannotBeReadGivesItsError) {
  char buffer[4];
  std::size_t got = 99;
  EXPECT_EQ(read_all(-1, buffer, sizeof buffer, got), -dos_error::kInvalidHandle);
  EXPECT_EQ(got, 0u);
  std::string bytes;
  EXPECT_EQ(read_all(-1, bytes, 0, 100), -dos_error::kInvalidHandle);
}

}  // namespace
}  // namespace bingo::platform
