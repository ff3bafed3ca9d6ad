# cmake -DSHIPPED=<file in dist/> -DBUILT=<the tree's build of it> -P DunmereCompareShipped.cmake
#
# The shipped file must be the tree's build of the same target, byte for byte:
# the Release builds are reproducible, so a file that differs (or is missing)
# is not the build of these sources in the deliverables' configuration. Used
# by the dist.<target> tests of tests/platform/win32/CMakeLists.txt, for the
# targets dunmere_windows_deliverable() lists as shipped.

cmake_minimum_required(VERSION 3.20)

if(NOT EXISTS "${SHIPPED}")
  message(FATAL_ERROR "${SHIPPED} is missing: run ./build.sh")
endif()
if(NOT EXISTS "${BUILT}")
  message(FATAL_ERROR "${BUILT} is missing: build the tree first")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${SHIPPED}" "${BUILT}" RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${SHIPPED} differs from this tree's build of it, ${BUILT}: "
                      "dist/ does not hold the build of these sources (run ./build.sh)")
endif()
