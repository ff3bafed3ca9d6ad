# The Windows build trees (mingw-w64 cross compilers, see the toolchain files
# cmake/toolchain-mingw-*.cmake). Included by the top-level CMakeLists.txt when
# the target is Windows.
#
# Host tools (tools/artgen) come from a native build tree: see
# DunmereHostTools.cmake (test.sh and build.sh pass DUNMERE_HOST_TREE).
#
# dunmere_add_windows_dll(<name> SOURCES ... DEF <file.def> [LIBS ...]
#                         [OUTPUT_NAME <name>] [SUFFIX <.dll>])
#   A DLL whose exports are exactly those its .def file names (a .def line
#   "main=VSTPluginMain" exports an alias). No "lib" prefix; Release builds
#   carry no symbols; no link time stamp, so builds are reproducible.
#
# dunmere_check_pe(<target> [EXPORTS <name>...] [IMPORTS_ONLY_SYSTEM])
#   A ctest test "pe.<target>" (label windows) that reads the built file with
#   objdump -p: with EXPORTS, the export table must hold exactly these names;
#   with IMPORTS_ONLY_SYSTEM, every imported DLL must be a Windows system DLL.
#   It runs on the build machine, so it checks the 32-bit tree too.
#
# dunmere_windows_deliverable(<target> ARCH <i686|x86_64> [DESTINATION <dir>]
#                             [RENAME <file name>])
#   Installs the target into dist/windows/<dir> (build.sh installs every
#   Windows tree into dist/) when this tree builds ARCH; the other tree's
#   build of the same target is for the tests only. The shipped file's path
#   under DUNMERE_DIST_DIR goes into the target's DUNMERE_SHIPPED_FILE
#   property: the tests of this tree load that file, as built by build.sh.
#   The target joins the global property DUNMERE_SHIPPED_TARGETS, whose
#   shipped files tests/platform/win32 compares byte for byte with the tree's
#   own builds (dist.<target>): those link the plain editor core, as
#   build.sh's do (DUNMERE_EDITOR_THREAD_CHECK). test.sh runs the tests in
#   build.sh's own trees, so there the comparison fails where the test
#   configuration changes an input of a shipped file.
#
# dunmere_tested_file(<var> <target>)
#   The file the tests load for a target: its shipped file, else the tree's
#   own build.
#
# The shipped files are looked for under DUNMERE_DIST_DIR (top CMakeLists).

enable_language(RC)

# M_PI and the other <cmath> constants, as glibc offers them.
add_compile_definitions(_USE_MATH_DEFINES)

if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$")
  set(DUNMERE_WINDOWS_ARCH x86_64)
else()
  set(DUNMERE_WINDOWS_ARCH i686)
endif()

# The programs of both trees run under Wine through the test bench: 64-bit
# ones on wine64, 32-bit ones on wine32 beside it.
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tools/wine_bench.sh exec)

function(dunmere_add_windows_dll name)
  cmake_parse_arguments(D "" "DEF;OUTPUT_NAME;SUFFIX" "SOURCES;LIBS" ${ARGN})
  if(NOT D_DEF)
    message(FATAL_ERROR "dunmere_add_windows_dll(${name}): a DEF file names the exports")
  endif()
  add_library(${name} SHARED ${D_SOURCES} ${D_DEF})
  target_link_libraries(${name} PRIVATE ${D_LIBS})
  set_target_properties(${name} PROPERTIES PREFIX "" CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)
  # No link time in the headers: the same sources give the same bytes,
  # whenever and wherever the DLL is linked.
  target_link_options(${name} PRIVATE $<$<CONFIG:Release>:-s> -Wl,--no-insert-timestamp)
  if(D_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${D_OUTPUT_NAME})
  endif()
  if(D_SUFFIX)
    set_target_properties(${name} PROPERTIES SUFFIX ${D_SUFFIX})
  endif()
endfunction()

# Windows DLLs an imported DLL name may be (compared without case).
set(DUNMERE_WINDOWS_SYSTEM_DLLS
  kernel32.dll user32.dll gdi32.dll msvcrt.dll advapi32.dll shell32.dll ole32.dll oleaut32.dll
  comctl32.dll comdlg32.dll shlwapi.dll uxtheme.dll dwmapi.dll imm32.dll version.dll winmm.dll)

# With a shipped file (dunmere_windows_deliverable first), that file is
# checked the same way too, in the test "pe.shipped.<target>".
function(dunmere_check_pe target)
  cmake_parse_arguments(P "IMPORTS_ONLY_SYSTEM" "" "EXPORTS" ${ARGN})
  if(NOT DUNMERE_BUILD_TESTS)
    return()
  endif()
  set(args -DOBJDUMP=${CMAKE_OBJDUMP})
  if(DEFINED P_EXPORTS OR "EXPORTS" IN_LIST P_KEYWORDS_MISSING_VALUES)
    string(REPLACE ";" "," exports "${P_EXPORTS}")
    list(APPEND args -DEXPECTED_EXPORTS=${exports} -DCHECK_EXPORTS=ON)
  endif()
  if(P_IMPORTS_ONLY_SYSTEM)
    string(REPLACE ";" "," system "${DUNMERE_WINDOWS_SYSTEM_DLLS}")
    list(APPEND args -DSYSTEM_DLLS=${system})
  endif()
  add_test(NAME pe.${target} COMMAND ${CMAKE_COMMAND} -DPE_FILE=$<TARGET_FILE:${target}> ${args}
                                     -P ${PROJECT_SOURCE_DIR}/cmake/DunmereCheckPE.cmake)
  set_tests_properties(pe.${target} PROPERTIES LABELS windows)
  get_target_property(shipped ${target} DUNMERE_SHIPPED_FILE)
  if(shipped)
    add_test(NAME pe.shipped.${target} COMMAND ${CMAKE_COMMAND} -DPE_FILE=${shipped} ${args}
                                               -P ${PROJECT_SOURCE_DIR}/cmake/DunmereCheckPE.cmake)
    set_tests_properties(pe.shipped.${target} PROPERTIES LABELS windows)
  endif()
endfunction()

function(dunmere_windows_deliverable target)
  cmake_parse_arguments(W "" "ARCH;DESTINATION;RENAME" "" ${ARGN})
  if(NOT W_ARCH STREQUAL DUNMERE_WINDOWS_ARCH)
    return()
  endif()
  set(destination windows)
  if(W_DESTINATION)
    set(destination windows/${W_DESTINATION})
  endif()
  if(W_RENAME)
    install(FILES $<TARGET_FILE:${target}> DESTINATION ${destination} RENAME ${W_RENAME})
    set(file_name ${W_RENAME})
  else()
    install(FILES $<TARGET_FILE:${target}> DESTINATION ${destination})
    set(file_name $<TARGET_FILE_NAME:${target}>)
  endif()
  set_target_properties(${target} PROPERTIES DUNMERE_SHIPPED_FILE ${DUNMERE_DIST_DIR}/${destination}/${file_name})
  set_property(GLOBAL APPEND PROPERTY DUNMERE_SHIPPED_TARGETS ${target})
endfunction()

# The file the tests of this tree load for a target: the shipped one when
# this tree's architecture is the one shipped, else the tree's own build.
function(dunmere_tested_file var target)
  get_target_property(shipped ${target} DUNMERE_SHIPPED_FILE)
  if(shipped)
    set(${var} ${shipped} PARENT_SCOPE)
  else()
    set(${var} $<TARGET_FILE:${target}> PARENT_SCOPE)
  endif()
endfunction()
