# The macOS (Cocoa) side of the build.
#
# The Cocoa sources are Objective-C++ written against AppKit, Foundation and
# CoreGraphics as Apple declares them. On a Mac they build against the system
# frameworks; on Linux they build against GNUstep, with our own stand-ins
# (sdk/macos) for what GNUstep lacks, and their tests run in real GNUstep
# windows. Targets that hold Cocoa code link `dunmere_cocoa`.
#
#   DUNMERE_BUILD_COCOA     on by default on a Mac and where gnustep-config exists
#   DUNMERE_BUNDLE_LAYOUT   "macos" (Contents/MacOS, Contents/Info.plist) on a Mac,
#                           "gnustep" (P.bundle/P, Resources/Info-gnustep.plist) elsewhere
#
#   dunmere_add_bundle(<name> [PRINCIPAL_CLASS <class>] IDENTIFIER <reverse-domain id>
#                      SOURCES ... [LIBS ...] [EXTENSION bundle] [RESOURCES files...]
#                      [BUNDLES bundle targets placed in Resources/] [INSTALL_DESTINATION dir])
#     A loadable bundle: the MODULE <name> named by the property list as its
#     executable, with its principal class, identifier and resources. The target
#     property DUNMERE_BUNDLE_DIR holds the bundle's folder.
#
#   dunmere_add_cocoa_test(<name> SOURCES ... [LIBS ...] [INPUT] [SANITIZERS asan tsan]
#                          [DEPENDS targets loaded at run time, e.g. bundles])
#     A GoogleTest executable with the AppKit test main and the test support of
#     tests/support/cocoa. Label "cocoa"; INPUT gives "cocoa_input" instead, for
#     tests that send real input through XTest or read what the X server shows:
#     test.sh runs those one at a time, after the others.

find_program(DUNMERE_GNUSTEP_CONFIG gnustep-config)
if(APPLE OR DUNMERE_GNUSTEP_CONFIG)
  set(cocoa_default ON)
else()
  set(cocoa_default OFF)
endif()
option(DUNMERE_BUILD_COCOA "Build the macOS (Cocoa) targets: against GNUstep off a Mac" ${cocoa_default})
if(APPLE)
  set(DUNMERE_BUNDLE_LAYOUT macos CACHE STRING "Bundle layout: macos or gnustep")
else()
  set(DUNMERE_BUNDLE_LAYOUT gnustep CACHE STRING "Bundle layout: macos or gnustep")
endif()

# Which of AppKit's current names for the event types and modifier flags the
# GNUstep in use declares (0.32 does, 0.29 does not): appkit_supplement.h
# declares the others, as a second declaration would not compile. Compiled
# against GNUstep's headers, as the Cocoa sources are.
function(dunmere_check_gnustep_names includes options)
  include(CheckSourceCompiles)
  set(CMAKE_REQUIRED_INCLUDES ${includes})
  list(JOIN options " " CMAKE_REQUIRED_FLAGS)
  set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
  set(CMAKE_REQUIRED_QUIET ON)
  set(names
    MODIFIER_FLAG "NSEventModifierFlagShift, NSEventModifierFlagControl, NSEventModifierFlagOption, NSEventModifierFlagCommand"
    EVENT_TYPE "NSEventTypeLeftMouseDown, NSEventTypeLeftMouseUp, NSEventTypeRightMouseDown, NSEventTypeRightMouseUp,
                NSEventTypeMouseMoved, NSEventTypeLeftMouseDragged, NSEventTypeRightMouseDragged, NSEventTypeScrollWheel")
  while(names)
    list(POP_FRONT names kind list)
    set(variable DUNMERE_GNUSTEP_HAS_${kind}_NAMES)
    check_source_compiles(OBJCXX "#import <AppKit/AppKit.h>\nint names[] = {${list}};" ${variable})
    if(${variable})
      target_compile_definitions(dunmere_gnustep INTERFACE ${variable})
      message(STATUS "GNUstep declares AppKit's ${kind} names")
    else()
      message(STATUS "GNUstep lacks AppKit's ${kind} names: appkit_supplement.h declares them")
    endif()
  endwhile()
endfunction()

if(DUNMERE_BUILD_COCOA)
  # Objective-C++ is compiled by the same compiler as the C++ sources (GNUstep's
  # runtime here is GCC's libobjc).
  if(NOT CMAKE_OBJCXX_COMPILER)
    set(CMAKE_OBJCXX_COMPILER ${CMAKE_CXX_COMPILER})
  endif()
  enable_language(OBJCXX)
  add_library(dunmere_cocoa INTERFACE)
  if(APPLE)
    target_link_libraries(dunmere_cocoa INTERFACE "-framework Cocoa" "-framework CoreGraphics"
                          "-framework CoreFoundation")
  else()
    if(NOT DUNMERE_GNUSTEP_CONFIG)
      message(FATAL_ERROR "DUNMERE_BUILD_COCOA needs GNUstep (gnustep-config): run tools/install_deps.sh")
    endif()
    # In the C locale: what gnustep-config prints (through make) is read.
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${DUNMERE_GNUSTEP_CONFIG} --objc-flags
                    OUTPUT_VARIABLE objc_flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C ${DUNMERE_GNUSTEP_CONFIG} --gui-libs
                    OUTPUT_VARIABLE gui_libs OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    # gnustep-config runs make to print them, and prints nothing, with
    # success, where make is missing: the Cocoa sources would then not find
    # AppKit.
    if(objc_flags STREQUAL "" OR gui_libs STREQUAL "")
      message(FATAL_ERROR "${DUNMERE_GNUSTEP_CONFIG} --objc-flags or --gui-libs printed nothing (it runs make:"
                          " is make installed?). Run tools/install_deps.sh")
    endif()
    separate_arguments(objc_flags UNIX_COMMAND "${objc_flags}")
    separate_arguments(gui_libs UNIX_COMMAND "${gui_libs}")
    # Dependency files, debug information and optimisation belong to the build
    # type; GNUstep's headers are system headers, so our warnings stay ours.
    set(gnustep_options)
    set(gnustep_includes)
    foreach(flag IN LISTS objc_flags)
      if(flag MATCHES "^-I(.+)$")
        if(IS_DIRECTORY "${CMAKE_MATCH_1}" AND NOT CMAKE_MATCH_1 STREQUAL ".")
          list(APPEND gnustep_includes "${CMAKE_MATCH_1}")
        endif()
      elseif(NOT flag MATCHES "^-(MMD|MP|g|O[0-3s]?)$")
        list(APPEND gnustep_options "${flag}")
      endif()
    endforeach()
    # GNUstep's compiler flags and libraries alone (the stand-ins build on it).
    add_library(dunmere_gnustep INTERFACE)
    target_include_directories(dunmere_gnustep SYSTEM INTERFACE ${gnustep_includes})
    # Without -fobjc-call-cxx-cdtors g++ never constructs C++ instance variables.
    # A method's parameters always have names (mouseUp: takes its event whether
    # it reads it or not), so g++ may not warn of unused ones, as clang does not.
    # CMake knows no standard flags for GNU Objective-C++: the C++ sources' one.
    target_compile_options(dunmere_gnustep INTERFACE
      "$<$<COMPILE_LANGUAGE:OBJCXX>:-std=c++${CMAKE_CXX_STANDARD};${gnustep_options};-fobjc-call-cxx-cdtors;-Wno-unused-parameter>")
    # As libraries, not link options: those would come before the objects.
    target_link_libraries(dunmere_gnustep INTERFACE ${gui_libs})
    dunmere_check_gnustep_names("${gnustep_includes}" "${gnustep_options}")
    # Cocoa code gets the stand-ins, and the declarations of the AppKit methods
    # that GNUstep lacks, so its sources read as on a Mac. The whole archive:
    # an object that only holds a category is referenced by no symbol, and the
    # runtime registers what is linked in.
    target_link_libraries(dunmere_cocoa INTERFACE dunmere_gnustep
                          "$<LINK_LIBRARY:WHOLE_ARCHIVE,dunmere_macos_sdk>")
    target_compile_options(dunmere_cocoa INTERFACE
                           "$<$<COMPILE_LANGUAGE:OBJCXX>:--include=${PROJECT_SOURCE_DIR}/sdk/macos/appkit_supplement.h>")
  endif()
endif()

# The AudioUnit and AudioToolbox stand-in (sdk/macos) is built beside the
# bundles of platform/macos, in lib/, as it is installed beside them in
# dist/macos/lib: a bundle finds it by the same relative path in both trees.
set(DUNMERE_MACOS_LIB_DIR ${CMAKE_BINARY_DIR}/platform/macos/lib)

include(DunmereBundle)

function(dunmere_add_cocoa_test name)
  if(NOT DUNMERE_BUILD_COCOA)
    return()
  endif()
  cmake_parse_arguments(T "INPUT" "" "SOURCES;LIBS;SANITIZERS;DEPENDS" ${ARGN})
  set(label cocoa)
  if(T_INPUT)
    set(label cocoa_input)
  endif()
  # The main comes as objects of the executable, so it wins over gtest_main.
  dunmere_add_test(${name}
    SOURCES ${T_SOURCES} $<TARGET_OBJECTS:dunmere_cocoa_test_main>
    LIBS dunmere_cocoa_test_support dunmere_cocoa ${T_LIBS}
    LABELS ${label}
    SANITIZERS ${T_SANITIZERS}
    DEPENDS ${T_DEPENDS})
endfunction()

# dunmere_add_cocoa_view_bundle(<name> VIEW_SHELL_CLASS <class> TIMER_TARGET_CLASS <class>
#                               SOURCES ... [LIBS ...] <the other arguments of dunmere_add_bundle>)
#   A bundle of one of the Cocoa editor views: its own sources, the shared view
#   shell (platform/macos/dunmere_cocoa_view.h) and its timer target compiled
#   under class names of this bundle's own (Objective-C class names are shared
#   by every bundle a host loads), the editor core and the toolkit with its
#   Cocoa back-end. Nothing of it is exported but the Objective-C classes.
function(dunmere_add_cocoa_view_bundle name)
  set(bundle_single PRINCIPAL_CLASS IDENTIFIER EXTENSION INSTALL_DESTINATION)
  set(bundle_multi RESOURCES BUNDLES)
  cmake_parse_arguments(V "" "VIEW_SHELL_CLASS;TIMER_TARGET_CLASS;${bundle_single}" "SOURCES;LIBS;${bundle_multi}"
                        ${ARGN})
  if(NOT V_VIEW_SHELL_CLASS OR NOT V_TIMER_TARGET_CLASS)
    message(FATAL_ERROR "dunmere_add_cocoa_view_bundle(${name}) needs VIEW_SHELL_CLASS and TIMER_TARGET_CLASS")
  endif()
  set(bundle_arguments)
  foreach(keyword IN LISTS bundle_single bundle_multi)
    if(DEFINED V_${keyword})
      list(APPEND bundle_arguments ${keyword} ${V_${keyword}})
    endif()
  endforeach()
  set(shell ${PROJECT_SOURCE_DIR}/platform/macos/dunmere_cocoa_view.mm
            ${PROJECT_SOURCE_DIR}/platform/macos/dunmere_cocoa_timer_target.mm)
  dunmere_add_bundle(${name} SOURCES ${V_SOURCES} ${shell} LIBS ${V_LIBS} ${DUNMERE_EDITOR_CORE} kvx_cocoa
                     ${bundle_arguments})
  target_compile_definitions(${name} PRIVATE DUNMERE_COCOA_VIEW=${V_VIEW_SHELL_CLASS}
                             DUNMERE_COCOA_TIMER_TARGET=${V_TIMER_TARGET_CLASS})
  set_target_properties(${name} PROPERTIES DUNMERE_VIEW_SHELL_CLASS ${V_VIEW_SHELL_CLASS}
                        DUNMERE_TIMER_TARGET_CLASS ${V_TIMER_TARGET_CLASS})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  set_target_properties(${name} PROPERTIES OBJCXX_VISIBILITY_PRESET hidden CXX_VISIBILITY_PRESET hidden
                        VISIBILITY_INLINES_HIDDEN ON)
  if(NOT APPLE)
    # Nor what the static libraries bring (the images, the model).
    target_link_options(${name} PRIVATE "LINKER:--exclude-libs,ALL")
  endif()
endfunction()

# dunmere_cocoa_view_bundle_test(<test> <bundle> <macro>)
#   Lets a test of a view bundle include the view's header (the shell under the
#   bundle's class names) and find the bundle: <macro> holds its folder.
function(dunmere_cocoa_view_bundle_test test bundle macro)
  if(NOT TARGET ${test})
    return()
  endif()
  get_target_property(dir ${bundle} DUNMERE_BUNDLE_DIR)
  get_target_property(shell ${bundle} DUNMERE_VIEW_SHELL_CLASS)
  get_target_property(timer_target ${bundle} DUNMERE_TIMER_TARGET_CLASS)
  target_compile_definitions(${test} PRIVATE ${macro}="${dir}" DUNMERE_COCOA_VIEW=${shell}
                             DUNMERE_COCOA_TIMER_TARGET=${timer_target})
endfunction()
