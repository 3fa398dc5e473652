/*
 * Turns the outcome of giving up root into the message for the user, empty when the program may go
 * on; it only builds text and leaves printing and stopping to the caller.
 */
#include "platform/files/privileges.h"

#include "platform/files/shown_text.h"

namespace bingo::platform {

std::string privilege_problem(std::string_view program, const PrivilegeChange& change) {
  const std::string name(program);
  if (change.kind == PrivilegeChange::Kind::Failed) {
    return shown_host_text(name + ": started as root, could not run as " + change.account + " (" + change.error +
                           "); nothing was done") +
           "\n";
  }
  if (change.kind != PrivilegeChange::Kind::Refused) return "";
  std::string first = change.root_named ? name + ": BINGO_RUN_AS names root, but " + change.directory
                                        : name + ": started as root in " + change.directory;
  // Equal paths mean the directory itself is open to others; otherwise one above it is: for
  // /srv/door with /srv writable, the text says "can be replaced by everyone (who can write
  // /srv)".
  if (change.writable == change.directory) {
    first += (change.root_named ? " can be written by " : ", which can be written by ") + change.writers;
  } else {
    first += (change.root_named ? " can be replaced by " : ", which can be replaced by ") + change.writers +
             " (who can write " + change.writable + ")";
  }
  first += ": nothing was read or written.";
  // The newline is added after the blanking of control bytes, which would take it.
  return shown_host_text(first) + "\n" + name + ": set BINGO_RUN_AS to the account the door runs as, or run " +
         name + " as that account.\n";
}

}  // namespace bingo::platform
