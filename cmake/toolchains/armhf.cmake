# Cross build for armhf (arm-linux-gnueabihf), with Debian's cross compiler and its sysroot; every
# program the build or ctest runs goes through qemu's user mode with that sysroot.
#   cmake -S . -B build-armhf --toolchain cmake/toolchains/armhf.cmake
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)
set(CMAKE_C_COMPILER arm-linux-gnueabihf-gcc)
set(CMAKE_CXX_COMPILER arm-linux-gnueabihf-g++)
set(BINGO_CROSS_SYSROOT /usr/arm-linux-gnueabihf)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-arm -L ${BINGO_CROSS_SYSROOT})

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
# are named after this machine (libgcc-s1-armhf-cross). The versions are those of the
# sysroot the programs are linked with: Debian 12's glibc 2.36 and GCC 12.
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
set(BINGO_CROSS_PACKAGE_DEPENDS "libc6 (>= 2.36), libgcc-s1 (>= 3.5), libstdc++6 (>= 12)")
