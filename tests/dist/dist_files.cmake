# The dist tests' common start: every file under DIST_DIR (as `files`, with
# the resolved folder as `dist`). Without dist/ the calling test is skipped;
# an empty one fails it.
macro(dunmere_dist_files)
  if(NOT IS_DIRECTORY "${DIST_DIR}")
    message("SKIPPED: ${DIST_DIR} is absent; ./build.sh makes it")
    return()
  endif()
  file(REAL_PATH "${DIST_DIR}" dist)
  file(GLOB_RECURSE files LIST_DIRECTORIES false "${dist}/*")
  if(NOT files)
    message(FATAL_ERROR "${dist} holds no files")
  endif()
endmacro()
