# Shared by the two MinGW-w64 toolchain files; VARNIK_MINGW_TRIPLE names the target.
set(CMAKE_C_COMPILER ${VARNIK_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${VARNIK_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${VARNIK_MINGW_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VARNIK_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# The runtimes linked in make every program large; each function and datum in a section of its
# own lets the linker drop what no program uses (varnik-solve.exe: 1.6 MB to 0.66 MB), and -O2
# rather than -O3 a quarter more (to 0.49 MB): the download is a zip of seven such programs.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_CXX_FLAGS_INIT "-ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a Release build")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of a Release build")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")
# Windows 7 and later; Unicode (W) calls throughout.
set(VARNIK_WINDOWS_DEFINITIONS _WIN32_WINNT=0x0601 WINVER=0x0601 UNICODE _UNICODE
                               NOMINMAX)
# The 64-bit programs run under Wine for the tests; the 32-bit ones cannot run on this kernel.
if(VARNIK_MINGW_TRIPLE STREQUAL "x86_64-w64-mingw32")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../../scripts/wine-run.sh)
endif()
