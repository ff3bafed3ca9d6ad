# Loadable bundles as macOS and GNUstep lay them out (see DunmereCocoa.cmake
# for dunmere_add_bundle's arguments). The same description gives either
# layout; DUNMERE_BUNDLE_LAYOUT picks one.

# The bundles' own CFBundleVersion, which has stayed 1.0.0 while the product
# version (PROJECT_VERSION) moved on: the shipped property lists keep it.
set(DUNMERE_BUNDLE_VERSION 1.0.0)

# dunmere_bundle_layout(<layout> <bundle dir> <prefix>): sets <prefix>_EXECUTABLE_DIR,
# <prefix>_RESOURCES_DIR and <prefix>_INFO_PLIST for a layout (gnustep or macos).
function(dunmere_bundle_layout layout dir prefix)
  if(layout STREQUAL "gnustep")
    set(executable_dir "${dir}")
    set(resources_dir "${dir}/Resources")
    set(info_plist "${dir}/Resources/Info-gnustep.plist")
  elseif(layout STREQUAL "macos")
    set(executable_dir "${dir}/Contents/MacOS")
    set(resources_dir "${dir}/Contents/Resources")
    set(info_plist "${dir}/Contents/Info.plist")
  else()
    message(FATAL_ERROR "unknown bundle layout '${layout}' (gnustep or macos)")
  endif()
  set(${prefix}_EXECUTABLE_DIR "${executable_dir}" PARENT_SCOPE)
  set(${prefix}_RESOURCES_DIR "${resources_dir}" PARENT_SCOPE)
  set(${prefix}_INFO_PLIST "${info_plist}" PARENT_SCOPE)
endfunction()

# dunmere_bundle_info_plist(<layout> <name> <identifier> <principal class or ""> <out var>):
# the bundle's property list. GNUstep names the executable NSExecutable, a Mac
# CFBundleExecutable; both read the rest alike.
function(dunmere_bundle_info_plist layout name identifier principal_class out)
  set(keys CFBundleExecutable "${name}" CFBundleIdentifier "${identifier}" CFBundleName "${name}"
           CFBundlePackageType BNDL CFBundleInfoDictionaryVersion "6.0"
           CFBundleVersion "${DUNMERE_BUNDLE_VERSION}")
  if(principal_class)
    list(APPEND keys NSPrincipalClass "${principal_class}")
  endif()
  if(layout STREQUAL "gnustep")
    list(APPEND keys NSExecutable "${name}")
  endif()
  set(text "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n")
  string(APPEND text "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" ")
  string(APPEND text "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">\n<dict>\n")
  list(LENGTH keys count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET keys ${i} key)
    list(GET keys ${j} value)
    string(APPEND text "  <key>${key}</key>\n  <string>${value}</string>\n")
  endforeach()
  string(APPEND text "</dict>\n</plist>\n")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(dunmere_add_bundle name)
  cmake_parse_arguments(B "" "PRINCIPAL_CLASS;IDENTIFIER;EXTENSION;INSTALL_DESTINATION"
                        "SOURCES;LIBS;RESOURCES;BUNDLES" ${ARGN})
  if(NOT B_IDENTIFIER OR NOT B_SOURCES)
    message(FATAL_ERROR "dunmere_add_bundle(${name}) needs IDENTIFIER and SOURCES")
  endif()
  if(NOT B_EXTENSION)
    set(B_EXTENSION bundle)
  endif()
  set(dir "${CMAKE_CURRENT_BINARY_DIR}/${name}.${B_EXTENSION}")
  dunmere_bundle_layout(${DUNMERE_BUNDLE_LAYOUT} "${dir}" layout)

  add_library(${name} MODULE ${B_SOURCES})
  target_link_libraries(${name} PRIVATE dunmere_cocoa ${B_LIBS})
  # A bundle is installed as a copy of its folder, so it is linked with its
  # installed run-time search path (INSTALL_RPATH) from the start: no path
  # into the build tree travels with it.
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX "" OUTPUT_NAME "${name}"
                        LIBRARY_OUTPUT_DIRECTORY "${layout_EXECUTABLE_DIR}"
                        BUILD_WITH_INSTALL_RPATH ON
                        DUNMERE_BUNDLE_DIR "${dir}")

  # The property list and the resources are copied in by one custom command,
  # so a clean build or a changed resource brings them back.
  dunmere_bundle_info_plist(${DUNMERE_BUNDLE_LAYOUT} ${name} ${B_IDENTIFIER} "${B_PRINCIPAL_CLASS}" plist)
  set(staged_plist "${CMAKE_CURRENT_BINARY_DIR}/${name}.Info.plist")
  file(GENERATE OUTPUT "${staged_plist}" CONTENT "${plist}")
  set(commands COMMAND ${CMAKE_COMMAND} -E make_directory "${layout_RESOURCES_DIR}"
               COMMAND ${CMAKE_COMMAND} -E copy "${staged_plist}" "${layout_INFO_PLIST}")
  set(depends "${staged_plist}")
  foreach(resource IN LISTS B_RESOURCES)
    get_filename_component(resource "${resource}" ABSOLUTE)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E copy "${resource}" "${layout_RESOURCES_DIR}/")
    list(APPEND depends "${resource}")
  endforeach()
  # A bundle inside this one's resources is copied whole, after it is built.
  foreach(inner IN LISTS B_BUNDLES)
    get_target_property(inner_dir ${inner} DUNMERE_BUNDLE_DIR)
    get_target_property(inner_stamp ${inner} DUNMERE_BUNDLE_STAMP)
    get_filename_component(inner_name "${inner_dir}" NAME)
    list(APPEND commands COMMAND ${CMAKE_COMMAND} -E rm -rf "${layout_RESOURCES_DIR}/${inner_name}"
                         COMMAND ${CMAKE_COMMAND} -E copy_directory "${inner_dir}"
                                 "${layout_RESOURCES_DIR}/${inner_name}")
    list(APPEND depends ${inner} "${inner_stamp}")
  endforeach()
  set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.bundle_contents.stamp")
  add_custom_command(OUTPUT "${stamp}" ${commands} COMMAND ${CMAKE_COMMAND} -E touch "${stamp}"
                     DEPENDS ${depends} COMMENT "Bundle contents of ${name}" VERBATIM)
  add_custom_target(${name}_contents DEPENDS "${stamp}")
  add_dependencies(${name} ${name}_contents)
  set_target_properties(${name} PROPERTIES DUNMERE_BUNDLE_STAMP "${stamp}")

  if(B_INSTALL_DESTINATION)
    install(DIRECTORY "${dir}" DESTINATION "${B_INSTALL_DESTINATION}" USE_SOURCE_PERMISSIONS)
  endif()
endfunction()

# dunmere_bundle_exports(<target> <symbol>...): the bundle's executable exports
# exactly these C symbols: through a version script with GNU ld, through an
# exported-symbols list (Mach-O names: a leading underscore) with Apple's
# linker. Both lists are written into the build tree from the same names.
function(dunmere_bundle_exports target)
  if(APPLE)
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.exported_symbols")
    list(TRANSFORM ARGN PREPEND "_" OUTPUT_VARIABLE names)
    list(JOIN names "\n" text)
    set(option "LINKER:-exported_symbols_list,${list_file}")
  else()
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}.map")
    list(JOIN ARGN ";\n    " names)
    set(text "{\n  global:\n    ${names};\n  local:\n    *;\n};")
    set(option "LINKER:--version-script=${list_file}")
  endif()
  file(CONFIGURE OUTPUT "${list_file}" CONTENT "${text}\n" @ONLY)
  target_link_options(${target} PRIVATE "${option}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${list_file}")
endfunction()
