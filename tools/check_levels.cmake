# Runs every level generator into OUT_DIR and compares what it writes with the
# committed level files: a hand edit of a level file that its generator does not
# know of, or a generator change whose files were not written again, fails here.
# cmake -DPYTHON=... -DSOURCE_DIR=... -DOUT_DIR=... -P tools/check_levels.cmake
file(REMOVE_RECURSE ${OUT_DIR})
file(MAKE_DIRECTORY ${OUT_DIR})
file(GLOB generators ${SOURCE_DIR}/tools/gen_*_levels.py)
set(failed "")
foreach(gen ${generators})
  execute_process(COMMAND ${CMAKE_COMMAND} -E env BUSGAME_LEVELS_OUT=${OUT_DIR} ${PYTHON} ${gen}
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    list(APPEND failed "${gen} exited with ${rc}")
  endif()
endforeach()
file(GLOB written RELATIVE ${OUT_DIR} ${OUT_DIR}/*.json)
if(NOT written)
  list(APPEND failed "no level file was written")
endif()
foreach(name ${written})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT_DIR}/${name}
                          ${SOURCE_DIR}/content/levels/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    list(APPEND failed "content/levels/${name} is not what its generator writes: run tools/gen_*_levels.py and commit the result")
  endif()
endforeach()
if(failed)
  string(REPLACE ";" "\n" failed "${failed}")
  message(FATAL_ERROR "${failed}")
endif()
