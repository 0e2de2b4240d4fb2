# Fails unless the MIME type of saved games, built into a scratch database as
# the desktop builds it, knows a saved game by its extension and by its first
# line. update-mime-database answers 0 even for a file it cannot read, so the
# database is read back.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/packages")
configure_file("${XML}" "${SCRATCH}/packages/bramblox.xml" COPYONLY)
execute_process(COMMAND "${UPDATE}" "${SCRATCH}" RESULT_VARIABLE result ERROR_VARIABLE errors)
if(NOT result EQUAL 0 OR errors MATCHES "Failed|error")
  message(FATAL_ERROR "update-mime-database: ${errors}")
endif()
file(READ "${SCRATCH}/globs2" globs)
if(NOT globs MATCHES "application/x-bramblox-game:\\*\\.bramblox\n")
  message(FATAL_ERROR "no glob *.bramblox:\n${globs}")
endif()
file(READ "${SCRATCH}/magic" magic HEX)
string(HEX "bramblox game record " first)
if(NOT magic MATCHES "${first}")
  message(FATAL_ERROR "saved games are not known by their first line")
endif()
