# One chaos run for CTest: `busgame --headless --autoplay=chaos` from SCENE with
# SEED for MAX_TIME game seconds, in a fresh folder DIR (its save, and the replay
# file of a fault, which the failure's output names). Fails with busgame's own
# lines when the chaos player found a fault.
#   cmake -DBUSGAME=... -DSCENE=... -DSEED=... -DMAX_TIME=... -DDIR=... -P run_chaos.cmake
file(REMOVE_RECURSE "${DIR}")
file(MAKE_DIRECTORY "${DIR}")
set(args --headless --autoplay=chaos --seed ${SEED} --max-time ${MAX_TIME} --quiet
    --prefs "${DIR}/prefs.json")
if(NOT SCENE STREQUAL "")
  list(APPEND args --scene "${SCENE}")
endif()
execute_process(COMMAND "${BUSGAME}" ${args} WORKING_DIRECTORY "${DIR}" RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "busgame ${args} exited with ${status} (replay files in ${DIR})")
endif()
