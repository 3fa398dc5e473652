#!/usr/bin/env bash
# Every test: the suite in a warnings-as-errors build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer, then each fuzz target for a bounded time.
# First the packages the tests need: installed when run as root, else named and stopped.
#   usage: tools/check.sh [fuzz seconds per target]      (default 20; 0 skips fuzzing)
set -euo pipefail
cd "$(dirname "$0")/.."
tools/test-prerequisites.sh
jobs=$(nproc)
fuzz_seconds=${1:-20}
summary=$(mktemp)
skipped=$(mktemp)
status=0

# The skipped tests by name and why, then one closing line for every run of the suite:
# also when a build or a run failed on the way, so that the end of the log always says
# what ran.
finish() {
  local code=$?
  [[ ${code} -ne 0 ]] && status=${code}
  cat "${skipped}"
  awk '/tests passed, [0-9]+ tests failed out of/ { failed += $4; total += $NF }
       /\(Skipped\)$/ { skipped += 1 }
       END { printf "check: %d passed, %d failed, %d skipped\n", total - failed - skipped, failed, skipped }' "${summary}"
  rm -f "${summary}" "${summary}.run" "${skipped}"
  exit "${status}"
}
trap finish EXIT

# Each test the last ctest run in BUILD_DIR skipped, with the reason it gave: a shell
# test's "SKIP: ..." line, or the line under GoogleTest's "Skipped".
skip_reason() {  # skip_reason BUILD_DIR TEST_NAME
  awk -v name="$2" '
    /^[0-9]+\/[0-9]+ Test: / { inside = ($3 == name); next }
    !inside { next }
    after { print; exit }
    /: Skipped$/ { after = 1 }
    /^SKIP: / { sub(/^SKIP: /, ""); print; exit }
  ' "$1/Testing/Temporary/LastTest.log"
}
name_skipped() {  # name_skipped CTEST_OUTPUT BUILD_DIR
  local test
  sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$1" | while read -r test; do
    echo "skipped in $2: $test: $(skip_reason "$2" "$test")"
  done
}

echo "== tests"
# The tests are asked for by name: a build directory from the quick start has them off.
cmake -S . -B build -DBINGO_WERROR=ON -DBINGO_TESTS=ON >/dev/null
cmake --build build -j"${jobs}"
ctest --test-dir build --output-on-failure -j"${jobs}" | tee "${summary}.run" | tee -a "${summary}" || status=1
name_skipped "${summary}.run" build >>"${skipped}"

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-sanitize -DBINGO_WERROR=ON -DBINGO_SANITIZE=ON -DBINGO_TESTS=ON -DBINGO_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize -j"${jobs}"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-sanitize --output-on-failure -j"${jobs}" | tee "${summary}.run" | tee -a "${summary}" || status=1
name_skipped "${summary}.run" build-sanitize >>"${skipped}"
rm -f "${summary}.run"

if [[ ${fuzz_seconds} != 0 && -x tools/fuzz-all.sh ]] && command -v clang++ >/dev/null; then
  echo "== fuzz targets, ${fuzz_seconds} s each"
  CXX=clang++ cmake -S . -B build-fuzz -DBINGO_FUZZ=ON -DBINGO_TESTS=OFF -DBINGO_BENCHMARKS=OFF >/dev/null
  cmake --build build-fuzz -j"${jobs}"
  tools/fuzz-all.sh build-fuzz "${fuzz_seconds}" || status=1
elif [[ ${fuzz_seconds} != 0 ]]; then
  echo "== fuzz targets skipped: clang++ is not installed"
fi

