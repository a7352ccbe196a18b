# Runs a Qt Test program under the emulator with its report in a file, prints
# the report, and fails as the program does. Wine passes no QT_* variables to
# the program, so the platform plugin is named on the command line.
#   cmake -DEMULATOR=... -DPROGRAM=... -DARGUMENTS=... -DREPORT=... -P RunQtTestUnderEmulator.cmake
file(REMOVE ${REPORT})
execute_process(COMMAND ${EMULATOR} ${PROGRAM} ${ARGUMENTS} -platform windows -o ${REPORT},txt
                RESULT_VARIABLE status)
if(EXISTS ${REPORT})
  file(READ ${REPORT} report)
  message("${report}")
endif()
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} failed: ${status}")
endif()
