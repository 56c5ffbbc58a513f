# Fails when the committed backdrops, prop silhouettes or scenery prefabs differ from what
# make_scenery.py writes now: run the generator again and commit its output.
#   cmake -DPYTHON=python3 -DSOURCE=<repo> -DOUT=<scratch folder> -P check_in_step.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${PYTHON} ${SOURCE}/tools/art/make_scenery.py ${OUT} RESULT_VARIABLE status
                ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "make_scenery.py failed (${status}):\n${err}")
endif()
file(GLOB_RECURSE written RELATIVE ${OUT} ${OUT}/*)
list(LENGTH written count)
if(count EQUAL 0)
  message(FATAL_ERROR "make_scenery.py wrote nothing")
endif()
set(stale "")
foreach(file IN LISTS written)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${file} ${SOURCE}/data/${file}
                  RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    list(APPEND stale ${file})
  endif()
endforeach()
if(stale)
  string(REPLACE ";" "\n  " stale "${stale}")
  message(FATAL_ERROR "out of step with tools/art/make_scenery.py:\n  ${stale}")
endif()
