# The bundle layouts and property lists of cmake/DunmereBundle.cmake, for both
# platforms (only the GNUstep one is built on this machine).
# Run: cmake -DPROJECT_VERSION=1.0.0 -P bundle_layout_test.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/DunmereBundle.cmake)

function(expect_equal what got expected)
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${what}: '${got}', expected '${expected}'")
  endif()
endfunction()
function(expect_contains what text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${what}: no '${part}' in\n${text}")
  endif()
endfunction()

# layout, executable folder, resources folder, property list
set(rows
  "gnustep|/b/P.bundle|/b/P.bundle/Resources|/b/P.bundle/Resources/Info-gnustep.plist"
  "macos|/b/P.bundle/Contents/MacOS|/b/P.bundle/Contents/Resources|/b/P.bundle/Contents/Info.plist")
foreach(row IN LISTS rows)
  string(REPLACE "|" ";" row "${row}")
  list(GET row 0 layout)
  dunmere_bundle_layout(${layout} /b/P.bundle l)
  list(GET row 1 expected)
  expect_equal("${layout} executable folder" "${l_EXECUTABLE_DIR}" "${expected}")
  list(GET row 2 expected)
  expect_equal("${layout} resources" "${l_RESOURCES_DIR}" "${expected}")
  list(GET row 3 expected)
  expect_equal("${layout} property list" "${l_INFO_PLIST}" "${expected}")

  dunmere_bundle_info_plist(${layout} P com.veltrane.p PFactory plist)
  foreach(pair "CFBundleExecutable|P" "CFBundleIdentifier|com.veltrane.p" "NSPrincipalClass|PFactory"
               "CFBundlePackageType|BNDL")
    string(REPLACE "|" ";" pair "${pair}")
    list(GET pair 0 key)
    list(GET pair 1 value)
    expect_contains("${layout} ${key}" "${plist}" "<key>${key}</key>\n  <string>${value}</string>")
  endforeach()
  # GNUstep finds the executable by its own key.
  string(FIND "${plist}" "<key>NSExecutable</key>\n  <string>P</string>" at)
  if(layout STREQUAL "gnustep")
    if(at EQUAL -1)
      message(SEND_ERROR "gnustep: no NSExecutable")
    endif()
  elseif(NOT at EQUAL -1)
    message(SEND_ERROR "macos: NSExecutable is GNUstep's key")
  endif()
endforeach()
