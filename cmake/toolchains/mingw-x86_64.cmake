# 64-bit Windows programs from Debian's MinGW-w64 cross compiler.
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CORVEX_MINGW_TRIPLE x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
