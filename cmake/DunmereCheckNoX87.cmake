# cmake -DLIBRARY=<static library> -DOBJDUMP=<objdump> -P DunmereCheckNoX87.cmake
#
# Fails if the disassembly of LIBRARY holds an x87 instruction that computes
# (rounds to the x87 precision or evaluates a function). Loads and stores
# (the 32-bit ABI returns a float in st(0)), exchanges and sign operations
# are exact and allowed. Guards the engine's SSE2-only arithmetic in the
# 32-bit x86 build.

cmake_minimum_required(VERSION 3.20)

# objdump's headings are read in the C locale, whatever the user's language.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${OBJDUMP} -d --no-show-raw-insn ${LIBRARY}
                OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -d ${LIBRARY} failed: ${err}")
endif()
string(REPLACE "\n" ";" lines "${dump}")

set(allowed fld flds fldl fldt fst fsts fstl fstp fstps fstpl fstpt fxch fabs fchs fldz fld1 fnstcw fldcw fnstsw
            fstsw fwait ffree)
set(found)
set(function "")
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]+ <(.+)>:$")
    set(function "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^ *[0-9a-f]+:\t(f[a-z0-9]*)( |$)")
    set(mnemonic "${CMAKE_MATCH_1}")
    if(NOT mnemonic IN_LIST allowed)
      list(APPEND found "${function}: ${mnemonic}")
    endif()
  endif()
endforeach()

if(found)
  list(REMOVE_DUPLICATES found)
  string(REPLACE ";" "\n  " found "${found}")
  message(FATAL_ERROR "x87 arithmetic in ${LIBRARY}:\n  ${found}")
endif()
message(STATUS "${LIBRARY}: no x87 arithmetic")
