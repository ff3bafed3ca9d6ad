# 32-bit Windows (i686) with mingw-w64. Floating point goes through SSE2, not
# the x87 unit, whose wider intermediate precision would give the engine other
# single-precision results than on x86-64.
set(DUNMERE_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/MingwToolchain.cmake)
set(CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
# Exports named plainly in a .def file bind to their decorated __stdcall
# symbols (_Name@N) without a warning.
string(APPEND CMAKE_SHARED_LINKER_FLAGS_INIT " -Wl,--enable-stdcall-fixup")
string(APPEND CMAKE_MODULE_LINKER_FLAGS_INIT " -Wl,--enable-stdcall-fixup")
