# Cross build for arm64 (aarch64-linux-gnu), with Debian's cross compiler and its sysroot; every
# program the build or ctest runs goes through qemu's user mode with that sysroot.
#   cmake -S . -B build-arm64 --toolchain cmake/toolchains/arm64.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(BINGO_CROSS_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${BINGO_CROSS_SYSROOT})

# Libraries and headers from the sysroot (and a prefix named on the command line, such as
# GoogleTest built for the target); programs the build runs are this machine's own.
list(APPEND CMAKE_FIND_ROOT_PATH ${BINGO_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The package is for the target: dpkg's name of its architecture, and the libraries it
# needs named by hand, since dpkg-shlibdeps looks for the target's libraries only where
# the target's own packages put them (/usr/lib/TRIPLET), and the cross sysroot's packages
# are named after this machine (libgcc-s1-arm64-cross). The versions are those of the
# sysroot the programs are linked with: Debian 12's glibc 2.36 and GCC 12.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
set(BINGO_CROSS_PACKAGE_DEPENDS "libc6 (>= 2.36), libgcc-s1 (>= 3.0), libstdc++6 (>= 12)")
