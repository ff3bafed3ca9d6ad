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
# run on the X server DUNMERE_XVFB_INPUT names where it is set (test.sh starts
# one for them alone), where no other test's window can cover what they read
# back.
# Every program also runs whole, all its cases in one process in an order
# shuffled afresh each run, as the test "<name>.whole" (the same label, lock
# and environment as its cases): a case that passes only alone, or only after
# another, fails there. GoogleTest prints the order's seed; run the program
# with --gtest_shuffle --gtest_random_seed=<seed> to replay it. A whole run
# that ran no case fails, though the program exits 0: so a program that never
# reached its main (a Wine loader or an emulator that did nothing), whose
# discovery then registered no case, fails the run all the same.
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
    # Kept for a copy of some of its cases (dunmere_add_test_copy).
    set_target_properties(${name} PROPERTIES DUNMERE_WINE_DPI "${T_DPI}" DUNMERE_WINE_INPUT "${T_INPUT}"
                                             DUNMERE_WINE_RESOURCE_LOCK "${T_RESOURCE_LOCK}")
    dunmere_register_wine_test(${name} "${T_DPI}" ${T_INPUT} "${T_RESOURCE_LOCK}")
    return()
  endif()
  set(extra_properties)
  if(T_RESOURCE_LOCK)
    set(extra_properties RESOURCE_LOCK ${T_RESOURCE_LOCK})
  endif()
  # The x11_input programs run on the server DUNMERE_XVFB_INPUT names, where
  # it is set (tests/support/x11_input_display.cpp).
  if("x11_input" IN_LIST T_LABELS)
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support/x11_input_display.cpp)
  endif()
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS "${T_LABELS}" ${extra_properties}
    DISCOVERY_TIMEOUT 60
    DISCOVERY_MODE PRE_TEST)
  dunmere_add_whole_run(${name} ${name}.whole PROPERTIES LABELS "${T_LABELS}" ${extra_properties})
endfunction()

# ctest starts tests in descending COST, and a fresh tree has no run times of
# its own yet to go by (Testing/Temporary/CostData.txt). Of the Windows tests,
# the cases that run one at a time (a RESOURCE_LOCK: a long chain) start
# first, and a program run whole (COST 20 more than its cases) before its
# cases, so that the stage does not end waiting for one of them alone. The
# Linux trees keep the order of their tests: started first, the installer's
# cases, which wait on su and sudo with deadlines of seconds, ran all at once
# beside the package scripts' apt runs and missed them on two cores.
function(dunmere_test_cost var resource_lock)
  if(resource_lock)
    set(${var} 30 PARENT_SCOPE)
  else()
    set(${var} 0 PARENT_SCOPE)
  endif()
endfunction()

# Registers <test>, which runs the program <name> whole: every case (or those
# of FILTER) in one process, in shuffled order. PROPERTIES are its cases'.
# tools/run_whole_program.sh runs it, failing where it exits 0 having run no
# case, on the program's emulator (the Windows trees': the Wine bench), which
# add_test would add only to a COMMAND that is a target's name.
function(dunmere_add_whole_run name test)
  cmake_parse_arguments(W "" "FILTER" "PROPERTIES" ${ARGN})
  set(filter)
  if(W_FILTER)
    set(filter "--gtest_filter=${W_FILTER}")
  endif()
  get_target_property(emulator ${name} CROSSCOMPILING_EMULATOR)
  if(NOT emulator)
    set(emulator)
  endif()
  add_test(NAME ${test}
           COMMAND bash ${PROJECT_SOURCE_DIR}/tools/run_whole_program.sh ${emulator} $<TARGET_FILE:${name}>
                   --gtest_shuffle ${filter}
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${test} PROPERTIES ${W_PROPERTIES})
endfunction()

# Registers the cases of a Windows test program, once per screen it runs on.
# Test discovery runs the program under Wine too (--gtest_list_tests), so a
# tree whose programs this machine cannot start registers none of them.
# A program registered once more (dunmere_add_test_copy) takes a part of its
# cases (FILTER, a gtest filter), a suffix that tells them apart (SUFFIX,
# "@<name>") and a variable set for them (SET_ENV <variable>=<value>).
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
    set(resource_lock wine_input)
  endif()
  if(resource_lock)
    set(extra_properties RESOURCE_LOCK ${resource_lock})
  endif()
  dunmere_test_cost(cost "${resource_lock}")
  math(EXPR whole_cost "${cost} + 20")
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
    set(properties LABELS windows ENVIRONMENT DUNMERE_WINE_SCREEN=${screen}-${dpi} ${extra_properties})
    gtest_discover_tests(${name}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      ${filter}
      TEST_SUFFIX "${suffix}"
      TEST_LIST ${name}_${dpi}${R_SUFFIX}_TESTS
      PROPERTIES ${properties} COST ${cost}
      DISCOVERY_TIMEOUT 60
      DISCOVERY_MODE PRE_TEST)
    dunmere_add_whole_run(${name} ${name}.whole${suffix} FILTER "${R_FILTER}" PROPERTIES ${properties} COST ${whole_cost})
  endforeach()
endfunction()

# dunmere_add_test_copy(<name> SUFFIX @<name> CASES <Suite.Case>... [SET_ENV <variable>=<value>])
#
# Registers the named cases of the Windows test program <name> once more, as
# its dunmere_add_test registered them (screens, input, lock), each as
# <case>@<name>, with the variable set for them. So that a case renamed or
# gone is not silently left out, the test <name>@<name>.cases fails, naming
# each case the copy did not register.
function(dunmere_add_test_copy name)
  cmake_parse_arguments(C "" "SUFFIX;SET_ENV" "CASES" ${ARGN})
  if(NOT C_SUFFIX OR NOT C_CASES)
    message(FATAL_ERROR "dunmere_add_test_copy(${name}): name the copy's SUFFIX and the CASES it runs")
  endif()
  if(NOT DUNMERE_WINDOWS_PROGRAMS_RUN)
    return()
  endif()
  get_target_property(dpis ${name} DUNMERE_WINE_DPI)
  get_target_property(input ${name} DUNMERE_WINE_INPUT)
  get_target_property(lock ${name} DUNMERE_WINE_RESOURCE_LOCK)
  list(JOIN C_CASES ":" filter)
  dunmere_register_wine_test(${name} "${dpis}" "${input}" "${lock}" FILTER "${filter}" SUFFIX "${C_SUFFIX}"
                             SET_ENV "${C_SET_ENV}")
  # Read by ctest after the copy's discovery, which lists what it registered
  # in ${name}_<dpi>${C_SUFFIX}_TESTS (in ctest's own policies: no IN_LIST).
  if(NOT dpis)
    set(dpis 96)
  endif()
  list(LENGTH dpis dpi_count)
  set(check "set(missing)\n")
  foreach(dpi IN LISTS dpis)
    set(suffix "")
    if(dpi_count GREATER 1)
      set(suffix "@${dpi}dpi")
    endif()
    foreach(case IN LISTS C_CASES)
      string(APPEND check "list(FIND ${name}_${dpi}${C_SUFFIX}_TESTS \"${case}${suffix}${C_SUFFIX}\" found)\n"
                          "if(found EQUAL -1)\n"
                          "  string(APPEND missing \" ${case}${suffix}${C_SUFFIX}\")\n"
                          "endif()\n")
    endforeach()
  endforeach()
  string(APPEND check "add_test([==[${name}${C_SUFFIX}.cases]==] sh -c [==[test -z \"$1\" || "
                      "{ echo \"${name}${C_SUFFIX} did not register:$1\"; exit 1; }]==] sh \"\${missing}\")\n"
                      "set_tests_properties([==[${name}${C_SUFFIX}.cases]==] PROPERTIES LABELS windows)\n")
  set(check_file ${CMAKE_CURRENT_BINARY_DIR}/${name}${C_SUFFIX}_cases.cmake)
  file(WRITE ${check_file} "${check}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${check_file})
endfunction()

find_package(Threads REQUIRED)
