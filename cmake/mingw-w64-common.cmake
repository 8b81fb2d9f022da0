# The win32 threading model: the posix one links winpthreads, which imports
# GetTickCount64, and Windows XP has none. The program runs on one thread.
set(CMAKE_C_COMPILER ${VADREL_TRIPLE}-gcc-win32)
set(CMAKE_CXX_COMPILER ${VADREL_TRIPLE}-g++-win32)
set(CMAKE_RC_COMPILER ${VADREL_TRIPLE}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${VADREL_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Test programs run under Wine; scripts/wine-env.sh prepares the prefix and display.
find_program(VADREL_WINE NAMES wine wine64)
set(CMAKE_CROSSCOMPILING_EMULATOR ${VADREL_WINE})
