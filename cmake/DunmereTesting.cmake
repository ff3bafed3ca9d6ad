# dunmere_add_test(<name> SOURCES ... [LIBS ...] [LABELS ...] [SANITIZERS asan tsan]
#                  [DEPENDS targets loaded at run time, e.g. a plug-in module]
#                  [RESOURCE_LOCK name])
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
find_package(GTest REQUIRED)

# In a sanitizer build only test executables (and what they need) are built.
if(NOT DUNMERE_SANITIZER STREQUAL "" AND NOT TARGET dunmere_sanitizer_tests)
  add_custom_target(dunmere_sanitizer_tests)
endif()
include(GoogleTest)

function(dunmere_add_test name)
  cmake_parse_arguments(T "" "RESOURCE_LOCK" "SOURCES;LIBS;LABELS;SANITIZERS;DEPENDS" ${ARGN})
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
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  if(T_DEPENDS)
    add_dependencies(${name} ${T_DEPENDS})
  endif()
  if(TARGET dunmere_sanitizer_tests)
    add_dependencies(dunmere_sanitizer_tests ${name})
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

find_package(Threads REQUIRED)
