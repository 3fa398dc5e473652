#!/usr/bin/env bash
# The example systemd service and timer, as `cmake --install` puts them: systemd-analyze
# verify finds nothing to say about them, and the service runs the night sandboxed the
# way maintained timers are, each setting with a comment on what to change.
#   bash systemd_unit_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "${1:?build dir}" && pwd)
source "$(dirname "$0")/../terminal/lib/tmux_helpers.bash"
need_built "$build/numdraw"
command -v systemd-analyze >/dev/null ||
  { echo "SKIP: systemd-analyze is not installed (tools/test-prerequisites.sh names the package)"; exit 77; }
# Some containers cannot load even a unit that is right.
printf '[Service]\nType=oneshot\nExecStart=/bin/true\n' >"$work/probe.service"
systemd-analyze verify "$work/probe.service" >/dev/null 2>&1 ||
  { echo "SKIP: systemd-analyze verify cannot run here (a container without systemd?)"; exit 77; }

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { fail "cmake --install failed"; exit 1; }
examples="$prefix/share/doc/bingo-sysop/examples"
service="$examples/bingo-night.service"
said=$(cd "$examples" && systemd-analyze verify bingo-night.service bingo-night.timer 2>&1)
rc=$?
[ "$rc" = 0 ] && [ -z "$said" ] || fail "systemd-analyze verify: status $rc: $said"

# Each sandbox setting is there, with a comment right above it.
for setting in 'User=.' 'NoNewPrivileges=yes' 'ProtectSystem=strict' 'ProtectHome=read-only' 'ReadWritePaths=/.' \
  'PrivateTmp=yes'; do
  awk -v want="^$setting" '$0 ~ want { found = 1; if (previous !~ /^#/) uncommented = 1 } { previous = $0 }
    END { exit !(found && !uncommented) }' "$service" || fail "the service has no $setting with a comment above it"
done
grep -q "^ExecStart=$prefix/bin/numdraw " "$service" || fail "the service does not call $prefix/bin/numdraw: $(grep ExecStart "$service")"

# Both services, the night's and the recovery's, sandboxed to systemd's SAFE level (an
# exposure of 2.0 or less), every setting of the sandbox commented (one comment may stand
# above a group of settings that go together), and a printer device
# left to the sysop as a commented DeviceAllow= line.
for unit in bingo-night.service bingo-recover.service; do
  file="$examples/$unit"
  awk '/^\[Service\]/ { in_service = 1; next } /^\[/ { in_service = 0 }
    in_service && /^[A-Za-z]+=/ && !/^(Type|RemainAfterExit|User|WorkingDirectory|StateDirectory|ExecStart)=/ &&
      previous !~ /^#/ && previous !~ /^[A-Za-z]+=/ { print; bad = 1 }
    { previous = $0 } END { exit bad }' "$file" >"$work/uncommented" ||
    fail "$unit: settings without a comment above them: $(cat "$work/uncommented")"
  grep -q '^#DeviceAllow=/dev/' "$file" || fail "$unit: no commented DeviceAllow= line for a printer"
  grep -q '^DevicePolicy=closed' "$file" || fail "$unit: devices are not closed"
  if level=$(cd "$examples" && systemd-analyze security --offline=yes "$unit" 2>/dev/null | sed -n 's/.*Overall exposure level for .*: \([0-9.]*\) .*/\1/p') &&
    [ -n "$level" ]; then
    awk -v level="$level" 'BEGIN { exit !(level <= 2.0) }' || fail "$unit: exposure $level, more than SAFE's 2.0"
  else
    echo "(systemd-analyze security --offline=yes cannot run here: the levels are not checked)"
  fi
done

[ "$failures" = 0 ] && echo "systemd unit: verified, sandboxed"
exit $((failures > 0))
