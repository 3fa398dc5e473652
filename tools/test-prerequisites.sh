#!/usr/bin/env bash
# What the tests and benchmarks need beyond a compiler and CMake, as Debian and Ubuntu
# packages. Run as root, it installs what the machine lacks with apt-get; otherwise it
# prints the apt-get line to run and ends with status 1. Nothing missing: status 0.
#   usage: tools/test-prerequisites.sh
set -euo pipefail

missing=()
need() { missing+=("$@"); }   # need PACKAGE...

# The packages lacking now; clang's fuzzer runtime is named after clang's version.
find_missing() {
  missing=()
  command -v cmake >/dev/null || need cmake
  command -v g++ >/dev/null || need g++
  command -v make >/dev/null || need make
  command -v git >/dev/null || need git                      # the fresh-clone test
  command -v tmux >/dev/null || need tmux                    # programs in a real terminal
  command -v dosbox >/dev/null || need dosbox                # a door under DOS beside numdraw
  command -v strace >/dev/null || need strace                # a fault at an exact call of a night
  command -v fusefat >/dev/null || need fusefat              # a game directory on FAT ...
  PATH="$PATH:/usr/sbin:/sbin" command -v mkfs.vfat >/dev/null || need dosfstools  # ... made by mkfs.vfat
  [ -x /usr/sbin/useradd ] || command -v useradd >/dev/null || need passwd   # a door's account for root's runs
  # The screen writer's benchmark against ncurses, through the xterm-16color entry.
  [ -f /usr/include/ncursesw/curses.h ] && [ -e /usr/share/terminfo/x/xterm-16color ] || need libncurses-dev ncurses-term
  command -v man >/dev/null || need man-db                   # the manual pages render
  command -v mandoc >/dev/null || need mandoc                # ... and pass mandoc's lint
  command -v lintian >/dev/null || need lintian              # the package passes lintian
  command -v dpkg-shlibdeps >/dev/null || need dpkg-dev      # cpack names the libraries
  command -v file >/dev/null || need file                    # ... of the files it finds
  command -v systemd-analyze >/dev/null || need systemd      # the example unit verifies
  [ -f /usr/include/gtest/gtest.h ] || need libgtest-dev libgmock-dev
  [ -f /usr/include/benchmark/benchmark.h ] || need libbenchmark-dev
  locale -a 2>/dev/null | grep -qi '^c\.utf-\?8$' || need locales
  if command -v clang++ >/dev/null; then
    local resource major
    resource=$(clang++ -print-resource-dir)
    major=$(clang++ -dumpversion | cut -d. -f1)
    ls "$resource"/lib/*/libclang_rt.fuzzer*.a >/dev/null 2>&1 || need "$(fuzzer_runtime "$major")"
  else
    need clang
    # The clang package apt would install, so the fuzzer runtime can be named at once.
    local major
    major=$(apt-cache show --no-all-versions clang 2>/dev/null | sed -n 's/^Depends:.*clang-\([0-9][0-9]*\).*/\1/p' | head -1)
    [ -z "$major" ] || need "$(fuzzer_runtime "$major")"
  fi
}

# Debian 12 and Ubuntu 24.04 ship libFuzzer in libclang-rt-N-dev; older releases in
# libclang-common-N-dev.
fuzzer_runtime() {  # fuzzer_runtime CLANG-MAJOR-VERSION
  if apt-cache show "libclang-rt-$1-dev" >/dev/null 2>&1; then
    echo "libclang-rt-$1-dev"
  else
    echo "libclang-common-$1-dev"
  fi
}

find_missing
[ ${#missing[@]} = 0 ] && exit 0

if [ "$(id -u)" != 0 ]; then
  echo "The tests need packages this machine lacks. Install them as root, then run the tests again:"
  echo "  apt-get install ${missing[*]}"
  exit 1
fi
echo "Installing what the tests need: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq "${missing[@]}"
# The fuzzer runtime could not be named before clang was there.
find_missing
if [ ${#missing[@]} -gt 0 ]; then
  apt-get install -y -qq "${missing[@]}"
fi
