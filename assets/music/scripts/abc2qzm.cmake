# Turns one ABC score into a standard MIDI file with abc2midi.
# cmake -DABC2MIDI=<tool> -DSRC=<score.abc> -DOUT=<piece.qzm> -P abc2qzm.cmake
#
# abc2midi reports questionable bars on stdout and still writes a good file, so its
# chatter is passed on as a warning only. What fails the build is a missing or
# malformed result: the old file is removed first so it can never pass for the new one.
file(REMOVE ${OUT})
execute_process(
  COMMAND ${ABC2MIDI} ${SRC} -o ${OUT}
  RESULT_VARIABLE rc
  OUTPUT_VARIABLE log
  ERROR_VARIABLE log)
string(REGEX REPLACE "[^\n]*abc2midi\n" "" log "${log}")
string(REGEX REPLACE "writing MIDI file[^\n]*\n?" "" log "${log}")
string(STRIP "${log}" log)
if(log)
  message(WARNING "abc2midi on ${SRC}:\n${log}")
endif()
if(NOT EXISTS ${OUT})
  message(FATAL_ERROR "abc2midi wrote no ${OUT} (exit ${rc})")
endif()
file(READ ${OUT} head LIMIT 4 HEX)
if(NOT head STREQUAL "4d546864")
  file(REMOVE ${OUT})
  message(FATAL_ERROR "${OUT} is not a standard MIDI file")
endif()
