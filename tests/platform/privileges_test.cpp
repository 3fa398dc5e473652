/*
 * Runs who_can_change() over real directories and compares the text of privilege_problem() for
 * hand-filled PrivilegeChange values. The first test builds a small tree with chosen owners and
 * modes, then asks for each path who besides root could alter it and which directory gives them
 * that power. The second needs no files and pins the exact messages, which name both the directory
 * and that writable place. Changing an owner needs root, so the tree test skips itself under
 * another account.
 */
#include "platform/files/privileges.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/scratch_dir.h"

namespace bingo::platform {
namespace {

TEST(WhoCanChange, EveryDirectoryFromTheRootDownMustBeRootsAlone) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give directories away";
  const testing::ScratchDir scratch;
  const std::string base = scratch.str();
  // Group and others get no write bit here, so the answers expected below come from the
  // directories made under it.
  ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
  struct Case {
    const char* path;  // under the scratch directory, made in this order
    mode_t mode;
    uid_t owner;
    const char* writers;  // for the path itself
    const char* writable;
  };
  // Parents stand before their children because mkdir() makes one level at a time. A root-owned
  // 0755 directory still inherits the answer of a writable parent, as /root-only/other/below does.
  const Case cases[] = {
      {"/root-only", 0755, 0, "", ""},
      {"/root-only/group", 02775, 0, "the group root", "/root-only/group"},
      {"/root-only/group/below", 0755, 0, "the group root", "/root-only/group"},
      {"/root-only/everyone", 0777, 0, "everyone", "/root-only/everyone"},
      {"/root-only/sticky", 01777, 0, "everyone", "/root-only/sticky"},
      {"/root-only/sticky/below", 0755, 0, "", ""},  // nobody may rename root's entry
      {"/root-only/other", 0755, 4000000000u, "the account 4000000000", "/root-only/other"},
      {"/root-only/other/below", 0755, 0, "the account 4000000000", "/root-only/other"},
  };
  for (const Case& c : cases) {
    const std::string path = base + c.path;
    ASSERT_EQ(::mkdir(path.c_str(), 0700), 0) << path;
    ASSERT_EQ(::chown(path.c_str(), c.owner, 0), 0) << path;
    // The mode goes on last: mkdir() filters its mode through the umask, and a change of owner may
    // clear set-ID bits.
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0) << path;
  }
  for (const Case& c : cases) {
    std::string writable;
    EXPECT_EQ(who_can_change(base + c.path, writable), c.writers) << c.path;
    // An empty result means no directory was found; otherwise the full path of the writable one is
    // expected, which may be a parent of the path asked about.
    EXPECT_EQ(writable, *c.writable == '\0' ? "" : base + c.writable) << c.path;
  }
  std::string writable;
  // A path that cannot be looked up, or does not start at the root, must not come back as "",
  // which would mean root alone.
  EXPECT_EQ(who_can_change(base + "/missing", writable), "someone");
  EXPECT_EQ(who_can_change("relative", writable), "someone");
}

TEST(PrivilegeProblem, NamesTheDirectoryWhoCanWriteItAndBothRemedies) {
  PrivilegeChange change;
  change.kind = PrivilegeChange::Kind::Refused;
  change.directory = "/srv/bi\x1B]0;x\x07ngo";
  change.writers = "the group door";
  // Equal paths select the wording "can be written by"; the next case, where a parent is the
  // writable one, expects "can be replaced by".
  change.writable = change.directory;
  EXPECT_EQ(privilege_problem("numdraw", change),
            "numdraw: started as root in /srv/bi ]0;x ngo, which can be written by the group door: nothing was read "
            "or written.\n"
            "numdraw: set BINGO_RUN_AS to the account the door runs as, or run numdraw as that account.\n");
  change.root_named = true;
  change.writers = "the account door";
  change.directory = "/home/door/bingo";
  change.writable = "/home/door";
  EXPECT_EQ(privilege_problem("cfgedit", change),
            "cfgedit: BINGO_RUN_AS names root, but /home/door/bingo can be replaced by the account door (who can "
            "write /home/door): nothing was read or written.\n"
            "cfgedit: set BINGO_RUN_AS to the account the door runs as, or run cfgedit as that account.\n");
  change = PrivilegeChange{};
  change.kind = PrivilegeChange::Kind::Failed;
  change.account = "4294967296\x1B[2J";
  change.error = "no such account";
  EXPECT_EQ(privilege_problem("numdraw", change),
            "numdraw: started as root, could not run as 4294967296 [2J (no such account); nothing was done\n");
  // The account and error of the failed case are still set, so the empty text must come from the
  // kind alone.
  change.kind = PrivilegeChange::Kind::KeptRoot;
  EXPECT_EQ(privilege_problem("numdraw", change), "");
}

}  // namespace
}  // namespace bingo::platform
