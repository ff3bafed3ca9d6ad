# cmake -DPE_FILE=<exe or dll> -DOBJDUMP=<objdump> [-DCHECK_EXPORTS=ON
#       -DEXPECTED_EXPORTS=a,b,...] [-DSYSTEM_DLLS=kernel32.dll,...] -P DunmereCheckPE.cmake
#
# Checks a Windows program or DLL through its PE tables (objdump -p): the
# exported names are exactly EXPECTED_EXPORTS, and every imported DLL is one
# of SYSTEM_DLLS (compared without case), of which it imports at least one.
# Used by dunmere_check_pe().

cmake_minimum_required(VERSION 3.20)

# objdump runs in the C locale: in the user's language its table headings
# are others ("Nom DLL:" for "DLL Name:"). LC_ALL outranks LANG and LANGUAGE.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${OBJDUMP} -p ${PE_FILE}
                OUTPUT_VARIABLE dump RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} -p ${PE_FILE} failed: ${err}")
endif()
string(REPLACE "\n" ";" lines "${dump}")

# The exported names are the entries of the "[Ordinal/Name Pointer] Table",
# each the last word of its line: binutils 2.40 prints "[   0] ExitDll",
# 2.44 a column header and then "[   0] +base[   1]  0000 ExitDll". The
# table ends at the first empty line after its entries.
set(imports)
set(exports)
set(in_exports OFF)
foreach(line IN LISTS lines)
  if(line MATCHES "^[ \t]*DLL Name: (.+)$")
    string(STRIP "${CMAKE_MATCH_1}" dll)
    list(APPEND imports ${dll})
  elseif(line MATCHES "^\\[Ordinal/Name Pointer\\] Table")
    set(in_exports ON)
    set(export_entries 0)
  elseif(in_exports AND line MATCHES "^[ \t]*\\[ *[0-9]+\\].*[ \t]([^ \t]+)[ \t]*$")
    list(APPEND exports ${CMAKE_MATCH_1})
    math(EXPR export_entries "${export_entries} + 1")
  elseif(in_exports AND line MATCHES "^[ \t]*$" AND export_entries GREATER 0)
    set(in_exports OFF)
  endif()
endforeach()

set(problems)
if(CHECK_EXPORTS)
  string(REPLACE "," ";" expected "${EXPECTED_EXPORTS}")
  list(SORT expected)
  list(SORT exports)
  if(NOT "${exports}" STREQUAL "${expected}")
    list(APPEND problems "exports are [${exports}], expected [${expected}]")
  endif()
endif()
if(DEFINED SYSTEM_DLLS)
  # Every Windows program imports from the system (kernel32.dll at least):
  # none read means a dump this check cannot read.
  if(NOT imports)
    list(APPEND problems "no imported DLL read (no \"DLL Name:\" line in ${OBJDUMP} -p)")
  endif()
  string(REPLACE "," ";" allowed "${SYSTEM_DLLS}")
  foreach(dll IN LISTS imports)
    string(TOLOWER "${dll}" lower)
    if(NOT lower IN_LIST allowed)
      list(APPEND problems "imports ${dll}, which is not a Windows system DLL")
    endif()
  endforeach()
endif()

if(problems)
  string(REPLACE ";" "\n  " text "${problems}")
  message(FATAL_ERROR "${PE_FILE}:\n  ${text}")
endif()
message(STATUS "${PE_FILE}: imports [${imports}], exports [${exports}]")
