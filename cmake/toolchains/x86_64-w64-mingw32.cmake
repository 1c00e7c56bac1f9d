# Cross-building the Windows program with Debian's MinGW-w64 (the -posix thread model, so
# std::thread and std::mutex work). The C and C++ runtimes are linked in: no MinGW DLL ships.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(VARNIK_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
