# Keys for cfgedit in the pane "t" of the tmux server in use, for the terminal tests of the
# editor's screens. Sourced after tmux_helpers.bash (it uses tm and wait_for); this file is
# not a test itself.

keys() { tm send-keys -t t "$@"; }
enters() { local i; for ((i = 0; i < $1; i++)); do keys Enter; done; }

# The form just opened, taken as it stands up to the count question: Enter on each of its
# first 17 lines (line 18 is not asked while line 17 holds "No Bulletins") and on "Is this
# Correct?".
# A step that does not come returns 1 with what was missing in $missed.
accept_the_form() {
  enters 17
  wait_for "Is this Correct?" || { missed="the confirmation was not asked"; return 1; }
  keys Enter
  wait_for "How many .CFG files" || { missed="the count was not asked"; return 1; }
}

# First Time Configuration opened with KEYS (Down Right Enter from the menu bar; Enter
# where the menu is open at it), then accept_the_form.
first_time_form() {  # first_time_form KEYS...
  keys "$@"
  wait_for "Bingo Configuration Editor" || { missed="the form did not open"; return 1; }
  accept_the_form
}
