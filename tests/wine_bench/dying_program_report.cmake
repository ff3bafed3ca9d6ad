# Runs the dying program's cases on the bench (BENCH exec PROGRAM, as ctest
# runs every Windows test program) and checks that the log says how each
# died: what the program printed before, the exception and the test it died
# in (the test main), and the status the bench names.
cmake_minimum_required(VERSION 3.20)

function(check_death name statuses)
  execute_process(COMMAND ${BENCH} exec ${PROGRAM} --gtest_also_run_disabled_tests
                          --gtest_filter=DyingProgram.DISABLED_${name}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE result TIMEOUT 120)
  set(log "${out}${err}")
  if(NOT result IN_LIST statuses)
    message(FATAL_ERROR "${name}: status ${result}, not ${statuses}:\n${log}")
  endif()
  foreach(line IN ITEMS "last words" ${ARGN})
    if(NOT log MATCHES "${line}")
      message(FATAL_ERROR "${name}: the log does not say \"${line}\":\n${log}")
    endif()
  endforeach()
endfunction()

# qemu's user-mode emulator (32-bit programs where the kernel runs none)
# reports this fault as an illegal instruction: either name will do.
check_death(WritesToAnAddressNoPageHolds "5;29"
  "\\*\\*\\* test program died in DyingProgram.DISABLED_WritesToAnAddressNoPageHolds: (access violation \\(0xc0000005\\) at [0-9A-Fa-fx]+, thread [0-9]+, writing address 0+10|illegal instruction \\(0xc000001d\\) at)"
  "dying_program.exe ended with status (5: access violation \\(exception 0xc0000005\\)|29: illegal instruction)")
check_death(Aborts 3 "dying_program.exe ended with status 3: abort\\(\\) or an uncaught C\\+\\+ exception")
check_death(IsTerminated 42 "dying_program.exe ended with status 42: exit status of its own or the low byte of an")
