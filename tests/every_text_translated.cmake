# Fails when a text of the window has no English translation: the
# translation file is brought up to date with the sources in a scratch copy,
# and any text still unfinished there is reported. The include folder lets
# lupdate find the context a class's texts declare (Q_DECLARE_TR_FUNCTIONS).
file(MAKE_DIRECTORY "${SCRATCH}")
configure_file("${TS}" "${SCRATCH}/check.ts" COPYONLY)
execute_process(COMMAND "${LUPDATE}" -silent -no-obsolete -locations none -I "${INCLUDE}" ${SOURCES} -ts "${SCRATCH}/check.ts"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "lupdate failed")
endif()
file(READ "${SCRATCH}/check.ts" ts)
string(REGEX MATCHALL "<source>[^<]*</source>[ \t\r\n]*<translation type=\"unfinished\"" missing "${ts}")
if(missing)
  string(REPLACE ";" "\n" missing "${missing}")
  message(FATAL_ERROR "Texts without a translation:\n${missing}")
endif()
