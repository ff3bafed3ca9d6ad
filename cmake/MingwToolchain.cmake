# Shared part of the mingw-w64 toolchain files: Debian's cross compilers with
# the posix thread model (std::thread and std::mutex need it). Set
# DUNMERE_MINGW_ARCH (x86_64 or i686) before including this file.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${DUNMERE_MINGW_ARCH})

set(DUNMERE_MINGW_TRIPLE ${DUNMERE_MINGW_ARCH}-w64-mingw32)
set(CMAKE_C_COMPILER ${DUNMERE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${DUNMERE_MINGW_TRIPLE}-g++-posix)
set(CMAKE_ASM_COMPILER ${DUNMERE_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_RC_COMPILER ${DUNMERE_MINGW_TRIPLE}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DUNMERE_MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# libgcc, libstdc++ and winpthread linked in, so every program and DLL imports
# only Windows system DLLs.
set(static_runtime "-static -static-libgcc -static-libstdc++")
set(CMAKE_EXE_LINKER_FLAGS_INIT "${static_runtime}")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "${static_runtime}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "${static_runtime}")
