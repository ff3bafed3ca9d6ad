# 64-bit Windows (x86-64) with mingw-w64: the tests run these under wine64.
set(DUNMERE_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
