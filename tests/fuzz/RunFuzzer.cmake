# cmake -DFUZZER=<binary> -DCORPUS=<dir> -DSCRATCH=<dir> -DMODE=replay|run -P RunFuzzer.cmake
#   replay: runs every corpus file once (the files are passed by name, so nothing is written
#           into the corpus folder).
#   run:    fuzzes for 60 s on a fresh copy of the corpus in SCRATCH; crash files land there too.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/corpus" "${SCRATCH}/artifacts")
file(GLOB seeds "${CORPUS}/*")
if(NOT seeds)
  message(FATAL_ERROR "no seed files in ${CORPUS}")
endif()

if(MODE STREQUAL "replay")
  execute_process(COMMAND "${FUZZER}" -artifact_prefix=${SCRATCH}/artifacts/ ${seeds}
                  WORKING_DIRECTORY "${SCRATCH}" RESULT_VARIABLE result)
else()
  file(COPY ${seeds} DESTINATION "${SCRATCH}/corpus")
  execute_process(COMMAND "${FUZZER}" -max_total_time=60 -rss_limit_mb=2048
                          -artifact_prefix=${SCRATCH}/artifacts/ "${SCRATCH}/corpus"
                  WORKING_DIRECTORY "${SCRATCH}" RESULT_VARIABLE result)
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed (${result}); see ${SCRATCH}/artifacts")
endif()
