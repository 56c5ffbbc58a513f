# Runs one replay twice and fails unless both runs print the same bytes, on both streams. With ROUTE, the
# replay's web requests go where it says (windlass-replay --web-route).
set(extra)
if(ROUTE)
  set(extra --web-route ${ROUTE})
endif()
foreach(run 1 2)
  execute_process(COMMAND ${REPLAY} ${extra} --data ${DATA} ${SCRIPT}
                  OUTPUT_VARIABLE out${run} ERROR_VARIABLE err${run} RESULT_VARIABLE status${run})
endforeach()
if(NOT status1 EQUAL 0)
  message(FATAL_ERROR "the replay failed (${status1}):\n${out1}\n${err1}")
endif()
# With FORBID, a log that holds that text fails the replay too.
if(FORBID)
  string(FIND "${err1}" "${FORBID}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the replay logged \"${FORBID}\":\n${err1}")
  endif()
endif()
if(NOT out1 STREQUAL out2 OR NOT err1 STREQUAL err2 OR NOT status1 EQUAL status2)
  message(FATAL_ERROR "two runs differ:\n--- first\n${out1}${err1}\n--- second\n${out2}${err2}")
endif()
