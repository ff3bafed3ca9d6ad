# A macOS configuration on this machine, for the Apple configuration check
# (apple_configuration_test.cmake): LLVM's real compilers and Mach-O tools
# aimed at an arm64 Mac, so CMake's Darwin rules and our Apple branches
# write the compile and link lines a Mac build runs. There is no Apple SDK
# here (no macOS headers, frameworks or libSystem), so the tree is configured
# and generated, never built: probes compile to static libraries instead of
# linking programs.
set(CMAKE_SYSTEM_NAME Darwin)
set(CMAKE_SYSTEM_PROCESSOR arm64)
set(darwin_target arm64-apple-macos11)
foreach(lang C CXX OBJCXX ASM)
  set(CMAKE_${lang}_COMPILER_TARGET ${darwin_target})
endforeach()
# The tools are those of the LLVM release that the clang on PATH belongs to:
# Debian keeps each release's under its own folder (/usr/lib/llvm-<n>/bin),
# where they have their plain names, and puts only some of them on PATH, some
# with the release in their names.
find_program(dunmere_darwin_clang NAMES clang REQUIRED)
file(REAL_PATH ${dunmere_darwin_clang} dunmere_darwin_clang)
get_filename_component(dunmere_llvm_bin ${dunmere_darwin_clang} DIRECTORY)
set(CMAKE_C_COMPILER ${dunmere_darwin_clang})
find_program(CMAKE_CXX_COMPILER NAMES clang++ HINTS ${dunmere_llvm_bin} NO_DEFAULT_PATH REQUIRED)
set(CMAKE_OBJCXX_COMPILER ${CMAKE_CXX_COMPILER})
find_program(CMAKE_AR NAMES llvm-ar HINTS ${dunmere_llvm_bin} NO_DEFAULT_PATH REQUIRED)
find_program(CMAKE_RANLIB NAMES llvm-ranlib HINTS ${dunmere_llvm_bin} NO_DEFAULT_PATH REQUIRED)
find_program(CMAKE_INSTALL_NAME_TOOL NAMES llvm-install-name-tool HINTS ${dunmere_llvm_bin} NO_DEFAULT_PATH REQUIRED)
find_program(CMAKE_LINKER NAMES ld64.lld HINTS ${dunmere_llvm_bin} NO_DEFAULT_PATH REQUIRED)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# What a Mac's C library answers: the POSIX threads are in libSystem. Without
# macOS headers the probe cannot compile here.
set(CMAKE_HAVE_LIBC_PTHREAD 1 CACHE INTERNAL "pthreads in libSystem")
