# The chaos player in CI: a few fixed seeds from each screen a run can start at,
# five minutes of game time each (a few seconds of a machine's time; the runs
# are independent tests, so CTest spreads them over the cores it is given).
#
# Each row: scene ("" is the first scene) | seed | what it finds now. An empty
# third field: the run must meet no fault. Otherwise the run must end with that
# known fault, until the fault is mended; then the row's third field goes, and
# the run must pass. Longer runs over many seeds: scripts/fuzz.sh.
# Mended after the chaos player found them (seeds 1, 2, 3, 12 of the first scene):
# Esc on a new player's name form pressed the home panel's Exit hidden under it;
# the home panel's Exit stayed reachable beside the daily reward; the school-bus
# input modes stayed under the pause panel's rectangle ad.
set(busgame_chaos_runs
    "|1|"
    "|2|"
    "|3|"
    "|6|"
    "|8|"
    "|9|"
    "|12|")
foreach(scene IN ITEMS GamePlayBus GamePlayBusMode2 MOde3 MOde_Raxo "SampleScene terrain" "main menu")
  foreach(seed IN ITEMS 1 2 3)
    list(APPEND busgame_chaos_runs "${scene}|${seed}|")
  endforeach()
endforeach()

foreach(row IN LISTS busgame_chaos_runs)
  string(REPLACE "|" ";" fields "${row}")
  list(GET fields 0 scene)
  list(GET fields 1 seed)
  list(LENGTH fields n)
  set(finds "")
  if(n GREATER 2)
    list(GET fields 2 finds)
  endif()
  string(REPLACE " " "_" label "${scene}")
  if(label STREQUAL "")
    set(label "FirstScene")
  endif()
  set(name "Chaos.${label}.Seed${seed}")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} -DBUSGAME=$<TARGET_FILE:busgame> "-DSCENE=${scene}"
                   -DSEED=${seed} -DMAX_TIME=300 -DDIR=${CMAKE_BINARY_DIR}/chaos/${label}-${seed}
                   -P ${PROJECT_SOURCE_DIR}/cmake/run_chaos.cmake)
  if(finds STREQUAL "")
    set_tests_properties(${name} PROPERTIES LABELS chaos TIMEOUT 300)
  else()
    # Passes while the run still meets that fault, and only then.
    set_tests_properties(${name} PROPERTIES LABELS "chaos;chaos-known-fault" TIMEOUT 300
                                            PASS_REGULAR_EXPRESSION "${finds}")
  endif()
endforeach()
