# dunmere_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [SANITIZERS asan tsan]
#                  [DEPENDS targets loaded at run time, e.g. a plug-in module]
#                  [RESOURCE_LOCK name]
#                  [PLATFORMS native windows] [DPI 96 144 240] [INPUT])
#
# Builds one GoogleTest executable and registers its tests with ctest.
# LABELS groups tests for test.sh: "unit" needs nothing, "x11" needs an X server
# (DISPLAY, and DUNMERE_XVFB_<depth> for other depths), "x11_input" an X server
# whose keyboard focus and pointer it may take, "installer" root and unshare.
# In a sanitizer build only the tests that name that sanitizer are built.
# ctest runs every discovered test case on its own, in parallel; cases that
# share something global (the X keyboard focus, the real pointer) name one
# RESOURCE_LOCK, and ctest runs those one at a time. One label per test (a
# list does not survive test discovery): such X tests carry "x11_input", and
# test.sh gives them an X server of their own, where no other test's window
# can cover what they read back.
#
# PLATFORMS says where the test builds: "native" (the default) is the build
# machine's own tree, "windows" the mingw-w64 trees. In a Windows tree every
# test carries the label "windows" and runs under Wine through
# tools/wine_bench.sh (the emulator), the 64-bit tree's on wine64 and the
# 32-bit tree's on wine32; both check that the program imports only Windows
# system DLLs (pe.<name>).
# Windows programs run in a Wine prefix shared by the whole run, on the
# bench's screen at 96 dpi. DPI names the screen DPIs (LogPixels) to run the
# cases at; with more than one, each case is registered once per DPI with the
# suffix "@<dpi>dpi". INPUT marks cases that take the keyboard focus or the
# real pointer (SendInput): they run one at a time (RESOURCE_LOCK wine_input)
# on a screen of their own. A program learns its screen from
# DUNMERE_WINE_SCREEN ("<screen>-<dpi>", e.g. "main-144").
# GoogleTest only where tests are built: a deliverables-only tree needs none.
if(NOT DUNMERE_BUILD_TESTS)
elseif(WIN32)
  # Cross-built from the sources Debian ships, with the tree's own compiler.
  if(NOT TARGET GTest::gtest)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
  endif()
else()
  find_package(GTest REQUIRED)
endif()

# In a sanitizer build only test executables (and what they need) are built.
if(NOT DUNMERE_SANITIZER STREQUAL "" AND NOT TARGET dunmere_sanitizer_tests)
  add_custom_target(dunmere_sanitizer_tests)
endif()
include(GoogleTest)

function(dunmere_add_test name)
  cmake_parse_arguments(T "INPUT" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS;SANITIZERS;DEPENDS;PLATFORMS;DPI" ${ARGN})
  if(NOT T_PLATFORMS)
    set(T_PLATFORMS native)
  endif()
  if(WIN32)
    set(platform windows)
  else()
    set(platform native)
  endif()
  if(NOT platform IN_LIST T_PLATFORMS)
    return()
  endif()
  if(NOT DUNMERE_SANITIZER STREQUAL "")
    list(FIND T_SANITIZERS "${DUNMERE_SANITIZER}" found)
    if(found EQUAL -1)
      return()
    endif()
  endif()
  if(NOT T_LABELS)
    set(T_LABELS unit)
  endif()
  add_executable(${name} ${T_SOURCES})
  # Windows programs take a main that names how a dying program died
  # (tests/wine_bench).
  if(WIN32)
    set(test_main dunmere_windows_test_main)
  else()
    set(test_main GTest::gtest_main)
  endif()
  # Every test can name the product's version (dunmere_version.h).
  target_link_libraries(${name} PRIVATE ${T_LIBS} dunmere_version GTest::gtest ${test_main} GTest::gmock
                                        Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  if(TARGET dunmere_sanitizer_tests)
    add_dependencies(dunmere_sanitizer_tests ${name})
  endif()
  if(WIN32)
    dunmere_check_pe(${name} IMPORTS_ONLY_SYSTEM)
    dunmere_register_wine_test(${name} "${T_DPI}" ${T_INPUT} "${T_RESOURCE_LOCK}")
    return()
  endif()
  set(extra_properties)
  if(T_RESOURCE_LOCK)
    set(extra_properties RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${T_LABELS}" ${extra_properties}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
endfunction()

# Registers the cases of a Windows test program, once per screen it runs on.
# Test discovery runs the program under Wine too (--gtest_list_tests), so a
# tree whose programs this machine cannot start registers none of them.
# A program registered once more takes a part of its cases (FILTER, a gtest
# filter), a suffix that tells them apart (SUFFIX, "@<name>") and a variable
# set for them (SET_ENV <variable>=<value>).
option(DUNMERE_WINDOWS_PROGRAMS_RUN "Register the Windows test programs (they run under Wine)" ON)
function(dunmere_register_wine_test name dpis input resource_lock)
  cmake_parse_arguments(R "" "FILTER;SUFFIX;SET_ENV" "" ${ARGN})
  if(NOT DUNMERE_WINDOWS_PROGRAMS_RUN)
    return()
  endif()
  if(NOT dpis)
    set(dpis 96)
  endif()
  set(screen main)
  set(extra_properties)
  if(input)
    set(screen input)
    set(extra_properties RESOURCE_LOCK wine_input)
  elseif(resource_lock)
    set(extra_properties RESOURCE_LOCK ${resource_lock})
  endif()
  set(filter)
  if(R_FILTER)
    set(filter TEST_FILTER "${R_FILTER}")
  endif()
  if(R_SET_ENV)
    string(REGEX REPLACE "^([^=]+)=" "\\1=set:" modification "${R_SET_ENV}")
    list(APPEND extra_properties ENVIRONMENT_MODIFICATION "${modification}")
  endif()
  list(LENGTH dpis dpi_count)
  foreach(dpi IN LISTS dpis)
    set(suffix "")
    if(dpi_count GREATER 1)
      set(suffix "@${dpi}dpi")
    endif()
    string(APPEND suffix "${R_SUFFIX}")
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      ${filter}
      TEST_SUFFIX "${suffix}"
      TEST_LIST ${name}_${dpi}${R_SUFFIX}_TESTS
      PROPERTIES LABELS windows ENVIRONMENT DUNMERE_WINE_SCREEN=${screen}-${dpi} ${extra_properties}
      DISCOVERY_TIMEOUT 60
      DISCOVERY_MODE PRE_TEST)
  endforeach()
endfunction()

find_package(Threads REQUIRED)
