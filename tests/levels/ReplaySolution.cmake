# Replays one committed solution through nestward-sim and fails unless the game ends it
# "Perfect! :)" on the right level (mirrored when asked) and saves the level as won with the
# plus mark. Run as: cmake -DSIM=... -DLEVEL_TOOL=... -DPACKAGED=... -DLEVEL=NAME -DSCRIPT=...
#                          -DMIRROR=ON|OFF -DWORK=DIR -P ReplaySolution.cmake
foreach(var SIM LEVEL_TOOL PACKAGED LEVEL SCRIPT MIRROR WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "ReplaySolution.cmake needs -D${var}=...")
  endif()
endforeach()

if(NOT EXISTS "${SCRIPT}")
  message(FATAL_ERROR "level ${LEVEL} has no committed solution ${SCRIPT}; make it with "
                      "nestward-solve (see docs/solver.md)")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(args --packaged "${PACKAGED}" --data "${WORK}/data" --script "${SCRIPT}")
if(MIRROR)
  list(APPEND args --mirror)
endif()
execute_process(COMMAND "${SIM}" ${args}
                RESULT_VARIABLE status OUTPUT_VARIABLE dumps ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nestward-sim failed (${status}) on ${SCRIPT}:\n${errors}")
endif()

# The first dump: the result while the status label shows it.
string(REGEX MATCH "^[^\n]+" first "${dumps}")
if(first STREQUAL "")
  message(FATAL_ERROR "${SCRIPT} printed no dump; a solution ends with two")
endif()
string(JSON status GET "${first}" labels status)
string(JSON level GET "${first}" levelFile)
string(JSON number GET "${first}" curLevelNum)
string(JSON mirrored GET "${first}" mirror)
if(NOT level STREQUAL LEVEL)
  message(FATAL_ERROR "${SCRIPT} played level '${level}', not '${LEVEL}'")
endif()
if(MIRROR AND NOT mirrored)
  message(FATAL_ERROR "${SCRIPT} was not played mirrored")
elseif(NOT MIRROR AND mirrored)
  message(FATAL_ERROR "${SCRIPT} was played mirrored")
endif()
if(NOT status STREQUAL "Perfect! :)")
  message(FATAL_ERROR "level ${LEVEL}: the try ended with the status '${status}', not 'Perfect! :)'")
endif()

# The progress file the run saved: the level won, with the plus mark.
execute_process(COMMAND "${LEVEL_TOOL}" dump "${WORK}/data/save.dat"
                RESULT_VARIABLE status OUTPUT_VARIABLE record ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the progress file of the run cannot be read:\n${errors}")
endif()
string(JSON done GET "${record}" levelInfo ${number} done)
string(JSON plus GET "${record}" levelInfo ${number} plus)
if(NOT done OR NOT plus)
  message(FATAL_ERROR "level ${LEVEL}: the saved progress has done=${done} plus=${plus}; "
                      "the win was not recorded with the plus mark")
endif()
message(STATUS "level ${LEVEL}: Perfect! :) and saved with the plus mark")
