# cmake -DCHECK_PE=<cmake/DunmereCheckPE.cmake> -DOBJDUMP=<objdump> -DPE_FILE=<dll>
#       -DEXPECTED_EXPORTS=a,b,... -DSYSTEM_DLLS=kernel32.dll,... -P check_pe_locale_test.cmake
#
# DunmereCheckPE.cmake on a DLL the tree built, run by a user whose language
# objdump speaks (LANG and LANGUAGE set, LC_ALL not): it reads the same
# exports and imports as in the C locale, and fails the same way for a DLL
# that imports one it does not allow. Skipped, saying why, where no locale
# is generated in which objdump prints its tables in another language.
cmake_minimum_required(VERSION 3.20)

# Runs the check with the environment given (cmake -E env arguments).
function(check result output environment)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${CMAKE_COMMAND} -DPE_FILE=${PE_FILE}
                          -DOBJDUMP=${OBJDUMP} ${ARGN} -P ${CHECK_PE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result} ${rc} PARENT_SCOPE)
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

# A generated locale in which objdump names the import table otherwise:
# French and German first, as binutils has their words, then any other.
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C locale -a OUTPUT_VARIABLE locales RESULT_VARIABLE rc)
string(REPLACE "\n" ";" locales "${locales}")
set(tried)
foreach(locale IN LISTS locales)
  if(locale MATCHES "^(fr_FR|de_DE)[.]")
    list(PREPEND tried ${locale})
  elseif(NOT locale MATCHES "^(C|POSIX)([.@]|$)" AND NOT locale STREQUAL "")
    list(APPEND tried ${locale})
  endif()
endforeach()
set(foreign)
foreach(locale IN LISTS tried)
  string(REGEX REPLACE "_.*" "" language "${locale}")
  set(environment --unset=LC_ALL LANG=${locale} LANGUAGE=${language})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment} ${OBJDUMP} -p ${PE_FILE} OUTPUT_VARIABLE dump
                  RESULT_VARIABLE rc)
  if(rc EQUAL 0 AND NOT dump MATCHES "DLL Name:")
    set(foreign ${locale})
    break()
  endif()
endforeach()
if(NOT foreign)
  message("SKIPPED: no generated locale (locale -a: ${tried}) makes ${OBJDUMP} print its tables in another language"
          " (a language's locale generated, and binutils' translations of it installed)")
  return()
endif()

set(expected -DCHECK_EXPORTS=ON -DEXPECTED_EXPORTS=${EXPECTED_EXPORTS} -DSYSTEM_DLLS=${SYSTEM_DLLS})
check(c_result c_output LC_ALL=C ${expected})
check(result output "${environment}" ${expected})
set(failures)
if(NOT c_result EQUAL 0 OR NOT c_output MATCHES "imports \\[([^]]+)\\], exports \\[[^]]+\\]")
  list(APPEND failures "in the C locale, the check fails or reads no import or export:\n${c_output}")
else()
  set(read "${CMAKE_MATCH_0}")
  string(REGEX REPLACE ";.*" "" first "${CMAKE_MATCH_1}")
  string(TOLOWER "${first}" first)
  string(FIND "${output}" "${PE_FILE}: ${read}" at)
  if(NOT result EQUAL 0 OR at LESS 0)
    list(APPEND failures "in ${foreign}, the check did not read \"${read}\" as in the C locale:\n${output}")
  endif()
  # An imported DLL taken off the allowed list fails the check.
  string(REPLACE "," ";" allowed "${SYSTEM_DLLS}")
  list(REMOVE_ITEM allowed ${first})
  string(REPLACE ";" "," allowed "${allowed}")
  check(result output "${environment}" -DSYSTEM_DLLS=${allowed})
  if(result EQUAL 0 OR NOT output MATCHES "imports [^\n]*, which is not a Windows system DLL")
    list(APPEND failures
         "in ${foreign}, the check of a DLL importing ${first}, which is not allowed, does not fail for it:\n${output}")
  endif()
endif()
if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
message(STATUS "in ${foreign}, as in the C locale: ${read}")
