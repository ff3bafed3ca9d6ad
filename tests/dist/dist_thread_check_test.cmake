# No file under dist/ carries the editor core's thread check, which only the
# test trees build in: the check's fault message is the witness. The tree's
# own checked core (CHECKED_CORE, where the tree builds one) must carry it,
# so a message that changed cannot leave this test looking at nothing. The
# installer's compressed payload is the Dunmere.so of the same build tree,
# read here as dist/linux/Dunmere.so.
# Run: cmake -DDIST_DIR=... [-DCHECKED_CORE=<library>] -P dist_thread_check_test.cmake
cmake_minimum_required(VERSION 3.20)

set(witness "EditorCore called off its thread")

if(CHECKED_CORE)
  file(STRINGS "${CHECKED_CORE}" found REGEX "${witness}")
  if(NOT found)
    message(FATAL_ERROR "${CHECKED_CORE} does not carry \"${witness}\": the witness is not the check's message")
  endif()
endif()

include(${CMAKE_CURRENT_LIST_DIR}/dist_files.cmake)
dunmere_dist_files()

set(faults)
foreach(file IN LISTS files)
  file(STRINGS "${file}" found REGEX "${witness}")
  if(found)
    file(RELATIVE_PATH name "${dist}" "${file}")
    list(APPEND faults "${name}")
  endif()
endforeach()

list(LENGTH files count)
if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The editor core's thread check (\"${witness}\") is built into:\n  ${text}")
endif()
message(STATUS "${count} files in ${dist}, none carries the thread check")
