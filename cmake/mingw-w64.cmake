# Cross build for 64-bit Windows with Debian's mingw-w64. The posix threads variant of the
# compiler is the one whose runtime has std::thread and std::mutex, which GoogleTest needs.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(HB_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${HB_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${HB_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${HB_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${HB_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Every .exe links the C and C++ runtimes in, so it runs alone under Wine or on Windows.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# -O2 rather than the -O3 of Release: at -O3 this GCC (12) warns falsely (-Wrestrict) inside
# std::string, and warnings are errors.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags for Release builds")
