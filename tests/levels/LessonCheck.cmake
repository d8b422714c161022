# A level's lesson is enforced: nestward-solve finds no perfect win without the move it teaches
# (status 1 and its "has no perfect win without MOVE"; a search that gives up does not count).
# Run as: cmake -DSOLVER=... -DLEVEL=PACKAGED.dat -DMOVE=dash|push|fall|swap|wait -P LessonCheck.cmake
foreach(var SOLVER LEVEL MOVE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "LessonCheck.cmake needs -D${var}=...")
  endif()
endforeach()
execute_process(COMMAND "${SOLVER}" "${LEVEL}" --without "${MOVE}"
                RESULT_VARIABLE status OUTPUT_VARIABLE script ERROR_VARIABLE errors)
if(status EQUAL 0)
  message(FATAL_ERROR "${LEVEL} is won perfect without ${MOVE}, so it does not teach it:\n${script}")
endif()
if(NOT status EQUAL 1 OR NOT errors MATCHES "has no perfect win without ${MOVE}")
  message(FATAL_ERROR "nestward-solve ${LEVEL} --without ${MOVE} ended ${status}:\n${errors}")
endif()
message(STATUS "${errors}")
