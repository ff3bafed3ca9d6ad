# cmake -DCHECK_PE=<cmake/DunmereCheckPE.cmake> -DDUMPS=<folder> -DWORK_DIR=<folder> -P check_pe_test.cmake
#
# DunmereCheckPE.cmake on the objdump -p output of one DLL (the Windows VST3
# plug-in's import and export tables) as binutils 2.40 (Debian 12) and 2.44
# (Debian 13) print it: each gives the same exports and imports, and a
# wrong expectation fails, naming what differs, as does a dump without the
# import table's lines.
cmake_minimum_required(VERSION 3.24)

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(failures)

# Runs the check with an objdump that prints the saved output of that
# binutils (through dump_filter, cat unless set); it must end with the status
# (0 or not) and print what matches.
set(dump_filter cat)
function(expect version status wanted)
  string(MAKE_C_IDENTIFIER "${dump_filter}" variant)
  set(objdump ${WORK_DIR}/objdump-${version}-${variant})
  file(WRITE ${objdump} "#!/bin/sh\nexec ${dump_filter} '${DUMPS}/vst3_dll.binutils-${version}.txt'\n")
  file(CHMOD ${objdump} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  execute_process(COMMAND ${CMAKE_COMMAND} -DPE_FILE=Dunmere-VST3.vst3 -DOBJDUMP=${objdump} ${ARGN} -P ${CHECK_PE}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT ((status EQUAL 0) EQUAL (rc EQUAL 0)) OR NOT out MATCHES "${wanted}")
    list(APPEND failures "binutils ${version}, ${ARGN}: status ${rc}, not matching \"${wanted}\":\n${out}")
    set(failures "${failures}" PARENT_SCOPE)
  endif()
endfunction()

foreach(version IN ITEMS 240 244)
  expect(${version} 0 "exports .ExitDll.GetPluginFactory.InitDll." -DCHECK_EXPORTS=ON
         -DEXPECTED_EXPORTS=InitDll,ExitDll,GetPluginFactory)
  expect(${version} 1 "exports are .ExitDll.+GetPluginFactory.+InitDll., expected .GetPluginFactory.+InitDll."
         -DCHECK_EXPORTS=ON -DEXPECTED_EXPORTS=InitDll,GetPluginFactory)
  expect(${version} 0 "imports .GDI32.dll.KERNEL32.dll.msvcrt.dll.USER32.dll."
         -DSYSTEM_DLLS=gdi32.dll,kernel32.dll,msvcrt.dll,user32.dll)
  expect(${version} 1 "imports msvcrt.dll, which is not a Windows system DLL"
         -DSYSTEM_DLLS=gdi32.dll,kernel32.dll,user32.dll)
  # A dump whose import table the check cannot read checks no import.
  set(dump_filter "sed /DLL\\ Name:/d")
  expect(${version} 1 "no imported DLL read" -DSYSTEM_DLLS=gdi32.dll,kernel32.dll,msvcrt.dll,user32.dll)
  set(dump_filter cat)
endforeach()
if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "${text}")
endif()
