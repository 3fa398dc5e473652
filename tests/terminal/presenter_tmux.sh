#!/usr/bin/env bash
# The screen writer against a real terminal: random frames and changes (those of the
# property test) are painted into a tmux pane in each family's way (plain blanks;
# erases; erases and REP; outside UTF-8; 24-bit colour), and after every step each
# cell as a tmux client draws it, and the cursor, must look as video memory says.
# So the model terminal of the unit tests is held against tmux, not only the writer.
#   bash presenter_tmux.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
check="$build/tests/presenter_check"
source "$(dirname "$0")/lib/tmux_helpers.bash"
need_built "$check"
steps=6
use_socket "presenter-$$-0"

# One pane shows the steps one after the other, a key press each; a second tmux server
# runs a read-only client of it, whose drawing holds every cell (see drawn_screen).
run_family() {  # run_family FAMILY SEED
  local family=$1 seed=$2 dir="$work/$1-$2" n shot cursor
  mkdir -p "$dir"
  "$check" write "$family" "$seed" "$steps" "$dir" || { fail "$family/$seed: no frames written"; return; }
  cat > "$dir/run.sh" <<RUN
stty -echo
for n in \$(seq $steps); do cat "$dir/\$n.bytes"; touch "$dir/\$n.done"; read -rsn1 _; done
sleep 60
RUN
  fresh_socket "presenter-$$-$family-$seed"
  LC_ALL=C.UTF-8 tm -u new-session -d -x 80 -y 25 -s t "bash $dir/run.sh" \; set -g status off \; \
    set -as terminal-features 'tmux-256color:RGB'
  local viewer="$sock-viewer"
  tmux_sockets+=("$viewer")
  tmux -L "$viewer" -f /dev/null new-session -d -x 80 -y 25 -s v \
    "TERM=tmux-256color tmux -L $sock -f /dev/null attach -r -t t" \; set -g status off >/dev/null
  for n in $(seq "$steps"); do
    for _ in $(seq 100); do [ -e "$dir/$n.done" ] && break; sleep 0.05; done
    [ -e "$dir/$n.done" ] || { fail "$family/$seed: step $n was not shown"; return; }
    # The client draws a moment later: poll until it shows the step (or give up).
    for _ in $(seq 40); do
      sleep 0.05
      tmux -L "$viewer" -f /dev/null capture-pane -p -e -N -t v > "$dir/$n.capture"
      cursor=$(tm display -p -t t '#{cursor_x} #{cursor_y} #{cursor_flag}')
      # shellcheck disable=SC2086
      "$check" compare "$family" "$seed" "$n" "$dir/$n.capture" $cursor > "$dir/$n.wrong" && break
    done
    if [ -s "$dir/$n.wrong" ]; then
      fail "$family/$seed step $n: $(head -5 "$dir/$n.wrong" | tr '\n' ';')"
      return
    fi
    passed=$((passed + 1))
    tm send-keys -t t x
  done
  tmux -L "$viewer" -f /dev/null kill-server >/dev/null 2>&1
}

for family in plain erasing xterm ascii truecolour; do
  for seed in 1 2 3; do run_family "$family" "$seed"; done
done

echo "$passed steps shown right, $failures wrong"
[ "$failures" -eq 0 ]
