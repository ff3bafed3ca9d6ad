# Builds the installer's payload: a gzip tar (GNU format) whose only member is
# Dunmere.so, owned by root with mode 0644, plus a header with its length and
# SHA-256. Run as: cmake -DPLUGIN=<Dunmere.so> -DOUT=<folder> -P make_payload.cmake
set(stage ${OUT}/payload_stage)
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage})
file(COPY_FILE ${PLUGIN} ${stage}/Dunmere.so)
execute_process(
  COMMAND tar --format=gnu --owner=root:0 --group=root:0 --mode=0644 -cf ${OUT}/payload.tar -C ${stage} Dunmere.so
  RESULT_VARIABLE tar_status)
if(NOT tar_status EQUAL 0)
  message(FATAL_ERROR "tar failed making the installer payload")
endif()
execute_process(COMMAND gzip -n -9 -f ${OUT}/payload.tar RESULT_VARIABLE gzip_status)
if(NOT gzip_status EQUAL 0)
  message(FATAL_ERROR "gzip failed making the installer payload")
endif()
file(REMOVE_RECURSE ${stage})
file(SIZE ${OUT}/payload.tar.gz size)
file(SHA256 ${OUT}/payload.tar.gz hash)
string(REGEX REPLACE "(..)" "0x\\1," bytes "${hash}")
file(WRITE ${OUT}/installer_payload_info.h.new
  "#pragma once\n// Generated with the payload: its length and SHA-256.\n"
  "#define INSTALLER_PAYLOAD_SIZE ${size}u\n"
  "#define INSTALLER_PAYLOAD_SHA256 {${bytes}}\n")
file(COPY_FILE ${OUT}/installer_payload_info.h.new ${OUT}/installer_payload_info.h ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}/installer_payload_info.h.new)
