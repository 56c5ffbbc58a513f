# Runs replays one after another on one fresh home folder, as a player who quits and comes back; each
# must pass. SCRIPTS separates them with "|".
string(REPLACE "|" ";" scripts "${SCRIPTS}")
file(REMOVE_RECURSE ${HOME_DIR})
file(MAKE_DIRECTORY ${HOME_DIR})
foreach(script IN LISTS scripts)
  execute_process(COMMAND ${REPLAY} --data ${DATA} --home ${HOME_DIR} ${script}
                  WORKING_DIRECTORY ${HOME_DIR}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script} failed (${status}):\n${out}\n${err}")
  endif()
endforeach()
