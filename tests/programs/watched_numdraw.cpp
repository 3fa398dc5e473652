// numdraw as the program runs, for the tests of a run started as root: the first time the
// night asks the time (after root was given up, before any game file is read) it copies
// the Uid, Gid and Groups lines of its own /proc/PID/status to descriptor 9, which the test
// opened; without descriptor 9 it is numdraw itself.

#include <unistd.h>

#include <fstream>
#include <string>

#include "numdraw/program.h"
#include "platform/host/write_all.h"
#include "platform/host_random.h"

namespace {

class WatchedClock : public bingo::platform::Clock {
 public:
  bingo::platform::LocalTime now() const override {
    if (!told_) {
      told_ = true;
      tell_ids();
    }
    return clock_.now();
  }

 private:
  static void tell_ids() {
    std::ifstream status("/proc/" + std::to_string(::getpid()) + "/status");
    std::string ids;
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("Uid:") || line.starts_with("Gid:") || line.starts_with("Groups:")) ids += line + "\n";
    }
    (void)bingo::platform::write_all(9, ids);
  }

  bingo::platform::SystemClock clock_;
  mutable bool told_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  WatchedClock clock;
  bingo::platform::HostRandom random;
  return bingo::numdraw::run_program(argc, argv, random, clock);
}
