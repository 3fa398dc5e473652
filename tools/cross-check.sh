#!/usr/bin/env bash
# The suite for an ARM board, built here with Debian's cross compiler and run under qemu's
# user mode: the programs and the tests into build-ARCH/, every test ctest has, then the
# package build-ARCH/bingo-sysop_VERSION_ARCH.deb checked by lintian. Run as root, it first
# installs with apt-get what the machine lacks. Status 0 only when every test passed and
# the package was made and is clean.
# win64: the programs for 64-bit Windows, built with mingw-w64 and run under wine (see
# tools/windows-check.sh, which this runs).
#   usage: tools/cross-check.sh arm64|armhf|win64
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$(pwd)

case ${1:-} in
  arm64) triple=aarch64-linux-gnu; qemu=qemu-aarch64 ;;
  armhf) triple=arm-linux-gnueabihf; qemu=qemu-arm ;;
  win64) exec tools/windows-check.sh ;;
  *) echo "usage: $0 arm64|armhf|win64" >&2; exit 2 ;;
esac
arch=$1
build=${source_dir}/build-${arch}
jobs=$(nproc)

# --- what the cross build needs, beside what the suite needs on this machine ------------
# GoogleTest comes as source (Debian's googletest) and is built for the target below.
cross_packages=("g++-${triple}" "libc6-dev-${arch}-cross" qemu-user googletest lintian dpkg-dev file)
missing=()
for package in "${cross_packages[@]}"; do
  dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" != 0 ]; then
    echo "The cross build needs packages this machine lacks. Install them as root, then run it again:"
    echo "  apt-get install ${missing[*]}"
    exit 1
  fi
  echo "Installing what the ${arch} build needs: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq "${missing[@]}"
fi
tools/test-prerequisites.sh

toolchain=${source_dir}/cmake/toolchains/${arch}.cmake
gtest_prefix=${build}/googletest/installed

echo "== GoogleTest for ${arch}, from /usr/src/googletest"
# With the same 64-bit files and time as the programs (CMakeLists.txt), which a 32-bit
# target's struct stat and time_t depend on.
cmake -S /usr/src/googletest -B "${build}/googletest/build" --toolchain "${toolchain}" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="${gtest_prefix}" \
  -DCMAKE_CXX_FLAGS="-D_FILE_OFFSET_BITS=64 -D_TIME_BITS=64" >/dev/null
cmake --build "${build}/googletest/build" -j"${jobs}" >/dev/null
cmake --install "${build}/googletest/build" >/dev/null

# This machine's own seeded numdraw, whose nights the target's must match byte for byte.
host_arch=$(dpkg --print-architecture)
host_build=${build}/host-${host_arch}
echo "== seeded numdraw for ${host_arch}, to compare with"
cmake -S . -B "${host_build}" -DBINGO_TESTS=ON -DBINGO_BENCHMARKS=OFF >/dev/null
cmake --build "${host_build}" -j"${jobs}" --target seeded-numdraw >/dev/null

echo "== programs and tests for ${arch}"
# The GoogleTest prefix is searched as a root of its own beside the sysroot.
cmake -S . -B "${build}" --toolchain "${toolchain}" -DCMAKE_FIND_ROOT_PATH="${gtest_prefix}" \
  -DGTest_DIR="${gtest_prefix}/lib/cmake/GTest" -DBINGO_HOST_BUILD_DIR="${host_build}" \
  -DBINGO_WERROR=ON -DBINGO_TESTS=ON -DBINGO_BENCHMARKS=OFF >/dev/null
cmake --build "${build}" -j"${jobs}"

echo "== tests under ${qemu}"
log=$(mktemp)
trap 'rm -f "${log}"' EXIT
status=0
ctest --test-dir "${build}" --output-on-failure -j"${jobs}" 2>&1 | tee "${log}" || status=1
# Each skipped test and why: a shell test's "SKIP: ..." line, or GoogleTest's reason.
sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "${log}" | while read -r test; do
  reason=$(awk -v name="${test}" '
    /^[0-9]+\/[0-9]+ Test: / { inside = ($3 == name); next }
    !inside { next }
    after { print; exit }
    /: Skipped$/ { after = 1 }
    /^SKIP: / { sub(/^SKIP: /, ""); print; exit }' "${build}/Testing/Temporary/LastTest.log")
  echo "skipped on ${arch}: ${test}: ${reason}"
done

echo "== package for ${arch}"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "${build}/CMakeCache.txt")
deb=${build}/bingo-sysop_${version}_${arch}.deb
rm -f "${deb}"
if ! (cd "${build}" && cpack >"${build}/cpack.log" 2>&1) || [ ! -f "${deb}" ]; then
  echo "cpack did not make ${deb##*/}:"; tail -5 "${build}/cpack.log"
  status=1
elif [ "$(dpkg-deb -f "${deb}" Architecture)" != "${arch}" ]; then
  echo "${deb##*/} says Architecture: $(dpkg-deb -f "${deb}" Architecture)"
  status=1
elif lintian --info --display-level '>=pedantic' "${deb}" >"${build}/lintian.log" 2>&1 &&
     ! grep -q '^[EW]: ' "${build}/lintian.log"; then
  echo "${deb##*/}: lintian finds nothing to warn about (Depends: $(dpkg-deb -f "${deb}" Depends))"
else
  echo "${deb##*/}: lintian reports:"; grep '^[EW]: ' "${build}/lintian.log" || tail -5 "${build}/lintian.log"
  status=1
fi

# ctest's own summary last: the line a reader looks for.
grep -E '^[0-9]+% tests passed, [0-9]+ tests failed out of [0-9]+' "${log}" || { echo "ctest gave no summary"; status=1; }
exit "${status}"
