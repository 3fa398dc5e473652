#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time over a copy of its seed corpus
# (the corpus in the source tree is never changed), and prints per target how many inputs
# were tried. Fails when any target finds a crash; the input that crashed is kept in the
# work directory and named in the output.
#   usage: tools/fuzz-all.sh BUILD_DIR SECONDS [TARGET...]
#   build: CXX=clang++ cmake -S . -B build-fuzz -DBINGO_FUZZ=ON -DBINGO_TESTS=OFF -DBINGO_BENCHMARKS=OFF
#          cmake --build build-fuzz -j
set -uo pipefail

if [[ $# -lt 2 ]]; then
  echo "usage: $0 BUILD_DIR SECONDS [TARGET...]" >&2
  exit 2
fi
source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "$1" && pwd) || exit 2
seconds=$2
shift 2

fuzz_dir=${build_dir}/fuzz
if [[ $# -gt 0 ]]; then
  targets=("$@")
else
  targets=()
  for program in "${fuzz_dir}"/*_fuzz; do [[ -x ${program} ]] && targets+=("$(basename "${program}")"); done
fi
if [[ ${#targets[@]} -eq 0 ]]; then
  echo "fuzz-all: no fuzz targets in ${fuzz_dir}" >&2
  exit 2
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/bingo-fuzz-all.XXXXXX")
echo "fuzz-all: ${#targets[@]} targets, ${seconds} s each; work directory ${work}"
failed=0
total=0
printf '%-22s %12s %8s %s\n' target inputs corpus result
for target in "${targets[@]}"; do
  corpus=${work}/${target}/corpus
  artifacts=${work}/${target}/artifacts/
  mkdir -p "${corpus}" "${artifacts}"
  if [[ -d ${source_dir}/tests/fuzz/corpus/${target} ]]; then
    cp -p "${source_dir}/tests/fuzz/corpus/${target}"/* "${corpus}/" 2>/dev/null
  fi
  log=${work}/${target}/log
  "${fuzz_dir}/${target}" -max_total_time="${seconds}" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="${artifacts}" "${corpus}" >"${log}" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "${log}" | tail -1)
  [[ -z ${runs} ]] && runs=$(grep -o '^#[0-9]*' "${log}" | tail -1 | tr -d '#')
  runs=${runs:-0}
  total=$((total + runs))
  result=ok
  crash=$(ls "${artifacts}" 2>/dev/null | head -1)
  if [[ ${status} -ne 0 || -n ${crash} ]]; then
    result="CRASH ${artifacts}${crash} (log ${log})"
    failed=1
  fi
  printf '%-22s %12s %8s %s\n' "${target}" "${runs}" "$(ls "${corpus}" | wc -l)" "${result}"
done
printf '%-22s %12s\n' total "${total}"
if [[ ${failed} -ne 0 ]]; then
  echo "fuzz-all: crashes found; inputs and logs are in ${work}" >&2
  exit 1
fi
rm -rf "${work}"
exit 0
