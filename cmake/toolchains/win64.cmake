# Cross build for 64-bit Windows (x86_64-w64-mingw32), with Debian's mingw-w64 compiler; every
# program the build or ctest runs goes through wine, with a wine prefix of the build's own.
#   cmake -S . -B build-win64 --toolchain cmake/toolchains/win64.cmake
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
# The posix thread model: the win32 one of GCC 12 has no std::thread.
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(BINGO_CROSS_SYSROOT /usr/x86_64-w64-mingw32)
# One .exe each, with no DLL to ship beside it (libstdc++, libgcc, winpthread).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
# WINEDEBUG=-all keeps wine's own diagnostics off the programs' standard error; the prefix
# (wine's registry and C: drive) lives in the build, made at the first run. setarch -R
# turns address randomization off for wine: Debian's wine64 starts without a preloader to
# reserve the addresses Windows programs need, and where the kernel happened to put the
# loader's heap over the fixed page of the shared user data (0x7ffe0000), about one start
# in five to ten thousand, wine ended the program before it ran, with status 1 and no word (its
# "failed to map the shared user data" is an error message that WINEDEBUG=-all silences).
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
    setarch x86_64 -R wine)

list(APPEND CMAKE_FIND_ROOT_PATH ${BINGO_CROSS_SYSROOT})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
