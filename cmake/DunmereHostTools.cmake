# Host tools: programs that generate sources at build time (tools/artgen) run
# on the build machine. A native tree builds them itself (tools/); a
# cross-compiled tree (the Windows trees) takes them from a native build tree:
#   -DDUNMERE_HOST_TREE=<native build dir>
# dunmere_host_tool(<var> <path in the native tree>) gives their paths.
set(DUNMERE_HOST_TREE "" CACHE PATH "Native build tree whose host tools (artgen) a cross-compiled tree runs")
function(dunmere_host_tool var relative_path)
  set(path ${DUNMERE_HOST_TREE}/${relative_path})
  if(DUNMERE_HOST_TREE STREQUAL "" OR NOT IS_ABSOLUTE "${DUNMERE_HOST_TREE}")
    message(FATAL_ERROR "A cross-compiled tree needs -DDUNMERE_HOST_TREE=<absolute path of a native build tree> "
                        "in which ${relative_path} is built first")
  endif()
  set(${var} ${path} PARENT_SCOPE)
endfunction()
