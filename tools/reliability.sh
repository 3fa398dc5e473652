#!/usr/bin/env bash
# The reliability figures: inputs tried per fuzz target, faults injected and survived,
# games and nights simulated, and the terminal left whole after signals.
#   usage: tools/reliability.sh BUILD_DIR FUZZ_BUILD_DIR [FUZZ_SECONDS]
#   BUILD_DIR: a normal build with the tests (numdraw, cfgedit, test_reliability);
#   FUZZ_BUILD_DIR: a BINGO_FUZZ=ON build made with clang (empty string: no fuzzing).
#   BINGO_SEASON_GAMES and BINGO_KILL_ROUNDS make the season and the kills longer.
set -uo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: $0 BUILD_DIR FUZZ_BUILD_DIR [FUZZ_SECONDS]" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "$1" && pwd) || exit 2
fuzz_build=$2
seconds=${3:-30}
status=0

if [[ -n ${fuzz_build} ]]; then
  echo "== Fuzzing, ${seconds} s per target"
  "${source_dir}/tools/fuzz-all.sh" "${fuzz_build}" "${seconds}" || status=1
  echo
fi

echo "== Faults, season and fuzz regressions (test_reliability)"
log=$(mktemp)
"${build_dir}/tests/test_reliability" >"${log}" 2>&1 || status=1
grep -E '^reliability: ' "${log}" | sed 's/^reliability: /  /'
grep -E '^\[  PASSED  \] [0-9]+ test' "${log}" | sed 's/^/  /'
grep -E '^\[  SKIPPED \] [A-Za-z]+\.[A-Za-z]+$' "${log}" | sort -u | sed 's/^/  /'
grep -E '^\[  FAILED  \] [A-Za-z]+\.[A-Za-z]+$' "${log}" | sort -u | sed 's/^/  /'
rm -f "${log}"
echo

echo "== Signals in a real terminal"
for script in "${source_dir}"/tests/terminal/signals_*.sh; do
  output=$(bash "${script}" "${build_dir}" "${source_dir}" 2>&1) || status=1
  printf '  %s: %s\n' "$(basename "${script}")" "$(tail -1 <<<"${output}")"
done
exit "${status}"
