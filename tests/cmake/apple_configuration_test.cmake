# The build's Apple configuration, as far as it can be checked without an
# Apple SDK: the whole tree is configured and generated for a Mac
# (darwin_toolchain.cmake: LLVM's compilers and Mach-O tools), and the link
# lines Ninja would run are read. Every macOS bundle must link as a Mach-O
# bundle into Contents/MacOS with the system frameworks, the plug-ins with
# exported-symbols lists that name exactly their entry points, and nothing
# Linux-only may reach any link: no librt, no GNU ld options, no X11, no
# GNUstep, no installer, no run-time search path, no path of a Linux build
# tree.
# Run: cmake -DSOURCE_DIR=<sources> -DWORK_DIR=<scratch dir> -DNINJA=<ninja>
#            [-DLINUX_BUILD_DIRS=<dirs>] -P apple_configuration_test.cmake
cmake_minimum_required(VERSION 3.20)

set(faults)
macro(fault text)
  list(APPEND faults "${text}")
endmacro()

# ---- Configure and generate the Mac tree ----
set(tree "${WORK_DIR}/darwin")
file(REMOVE_RECURSE "${tree}")
execute_process(
  COMMAND ${CMAKE_COMMAND} -S "${SOURCE_DIR}" -B "${tree}" -G Ninja -DCMAKE_MAKE_PROGRAM=${NINJA}
          -DCMAKE_TOOLCHAIN_FILE=${CMAKE_CURRENT_LIST_DIR}/darwin_toolchain.cmake -DCMAKE_BUILD_TYPE=Release
          -DDUNMERE_BUILD_TESTS=OFF -DDUNMERE_BUILD_BENCH=OFF -DDUNMERE_HOST_TREE=${WORK_DIR}/host
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The Mac configuration does not configure:\n${output}")
endif()

# ---- The link steps: each build statement of a linker rule, its variables
# and its rule's command ----
file(STRINGS "${tree}/CMakeFiles/rules.ninja" rule_lines)
set(rule "")
foreach(line IN LISTS rule_lines)
  if(line MATCHES "^rule (.+)$")
    set(rule "${CMAKE_MATCH_1}")
  elseif(rule AND line MATCHES "^  command = (.*)$")
    set("command_of_${rule}" "${CMAKE_MATCH_1}")
  endif()
endforeach()

file(STRINGS "${tree}/build.ninja" ninja_lines)
set(links)
set(current "")
foreach(line IN LISTS ninja_lines)
  if(line MATCHES "^build ([^:]+): ([A-Z]+_[A-Z_]*LINKER__[^ ]+)")
    set(current "${CMAKE_MATCH_1}")
    list(APPEND links "${current}")
    set("link_${current}" "${command_of_${CMAKE_MATCH_2}}\n${line}")
  elseif(current AND line MATCHES "^  ")
    string(APPEND "link_${current}" "\n${line}")
  else()
    set(current "")
  endif()
endforeach()
if(NOT links)
  fault("build.ninja holds no link step")
endif()

# ---- Nothing Linux-only in any link ----
set(linux_only
  "-lrt([ \n]|$)" "librt" "--version-script" "--exclude-libs" "--no-undefined" "-soname" "--whole-archive"
  "[Xx]11" "-lXtst" "-lutil([ \n]|$)" "-lpthreads" "[Gg][Nn][Uu]step" "-lobjc([ \n]|$)" "-rpath" "\\$ORIGIN")
set(build_dirs ${LINUX_BUILD_DIRS} "${SOURCE_DIR}/build")
foreach(output IN LISTS links)
  foreach(pattern IN LISTS linux_only)
    if("${link_${output}}" MATCHES "${pattern}")
      string(STRIP "${CMAKE_MATCH_0}" found)
      fault("${output} links with '${found}'")
    endif()
  endforeach()
  # The Mac tree's own files (the exported-symbols lists) may lie anywhere.
  string(REPLACE "${tree}/" "<mac tree>/" own "${link_${output}}")
  foreach(dir IN LISTS build_dirs)
    string(FIND "${own}" "${dir}" at)
    if(NOT at EQUAL -1)
      fault("${output} names the build folder ${dir}")
    endif()
  endforeach()
endforeach()
# Nor what only Linux builds, nor the math check, which needs x86's long double.
foreach(gone IN ITEMS zelk-installer Dunmere.so libkvx.a libkvx_installer.a libdunmere_audio_toolbox dunmere_mathcheck
                      dunmere_panel_preview)
  foreach(output IN LISTS links)
    if(output MATCHES "${gone}")
      fault("a Mac builds ${output}")
    endif()
  endforeach()
endforeach()

# ---- The bundles: Mach-O bundles in Contents/MacOS, their property lists
# in Contents, the frameworks, and the exports ----
set(cocoa "-framework Cocoa" "-framework CoreGraphics" "-framework CoreFoundation")
# name | folder and extension | exports (none: only the Objective-C classes) | extra frameworks
set(bundles
  "VeltraneDunmereCocoaView|platform/macos/VeltraneDunmereCocoaView.bundle||AudioToolbox,AudioUnit"
  "VeltraneDunmereGUI|platform/macos/aax/VeltraneDunmereGUI.bundle||"
  "VeltraneDunmere|platform/macos/aax/VeltraneDunmere.aaxplugin|ACFStartup,ACFShutdown,ACFRegisterPlugin,ACFCanUnloadNow|"
  "Dunmere-VST|platform/macos/vst2/Dunmere-VST.vst|VSTPluginMain|"
  "Dunmere-VST3|platform/macos/vst3/Dunmere-VST3.vst3|GetPluginFactory,bundleEntry,bundleExit|")
file(READ "${tree}/build.ninja" ninja)
foreach(row IN LISTS bundles)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 name)
  list(GET row 1 folder)
  list(GET row 2 exports)
  list(GET row 3 frameworks)
  set(output "${folder}/Contents/MacOS/${name}")
  if(NOT output IN_LIST links)
    fault("${name} is not linked into ${output}")
    continue()
  endif()
  set(link "${link_${output}}")
  if(NOT link MATCHES " -bundle ")
    fault("${name} is not linked as a bundle")
  endif()
  string(REPLACE "," ";" frameworks "${frameworks}")
  list(TRANSFORM frameworks PREPEND "-framework ")
  foreach(framework IN LISTS cocoa frameworks)
    string(FIND "${link}" "${framework}" at)
    if(at EQUAL -1)
      fault("${name} does not link ${framework}")
    endif()
  endforeach()

  string(REGEX MATCH "exported_symbols_list -Xlinker ([^ \n]+)" list_option "${link}")
  if(exports STREQUAL "")
    if(list_option)
      fault("${name} limits its exports, which would hide nothing but its classes")
    endif()
  elseif(NOT list_option)
    fault("${name} has no exported-symbols list")
  else()
    file(STRINGS "${CMAKE_MATCH_1}" listed)
    string(REPLACE "," ";" expected "${exports}")
    list(TRANSFORM expected PREPEND "_")
    if(NOT listed STREQUAL expected)
      list(JOIN listed " " listed)
      list(JOIN expected " " expected)
      fault("${name} exports '${listed}', expected '${expected}'")
    endif()
  endif()

  string(FIND "${ninja}" "${tree}/${folder}/Contents/Info.plist" at)
  if(at EQUAL -1)
    fault("${name} gets no Contents/Info.plist")
  endif()
  file(READ "${tree}/${folder}/../${name}.Info.plist" plist)
  if(NOT plist MATCHES "<key>CFBundleExecutable</key>\n  <string>${name}</string>" OR plist MATCHES "NSExecutable")
    fault("${name}'s property list is not a Mac's:\n${plist}")
  endif()
endforeach()
# The AAX plug-in carries its GUI bundle in its resources.
string(FIND "${ninja}" "VeltraneDunmere.aaxplugin/Contents/Resources/VeltraneDunmereGUI.bundle" at)
if(at EQUAL -1)
  fault("VeltraneDunmere does not carry VeltraneDunmereGUI in Contents/Resources")
endif()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "The Mac configuration (${tree}):\n  ${text}")
endif()
list(LENGTH links count)
message(STATUS "Mac configuration: ${count} link steps, every bundle as a Mac builds it")
