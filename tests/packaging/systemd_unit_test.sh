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

[ "$failures" = 0 ] && echo "systemd unit: verified, sandboxed"
exit $((failures > 0))
