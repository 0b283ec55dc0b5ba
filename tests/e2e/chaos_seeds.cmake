# The chaos player in CI: a few fixed seeds from each screen a run can start at,
# five minutes of game time each (a few seconds of a machine's time; the runs
# are independent tests, so CTest spreads them over the cores it is given).
#
# Each row: scene ("" is the first scene) | seed | what it finds now. An empty
# third field: the run must meet no fault. Otherwise the run must end with that
# known fault, until the fault is mended; then the row's third field goes, and
# the run must pass. Longer runs over many seeds: scripts/fuzz.sh.
set(kThrottleHeld "the player's throttle drives the bus while the level holds it")
set(kNoWayBack "Esc did nothing on main menu")
set(kFirstRunUnderAd "the control 'First Run Name Field' lies under an ad banner")
set(kRewardUnderAd "the control 'Claim Coins' lies under an ad banner")
# Pause, Music On and Esc again in a Mode 1 level: the time scale stays 0 with
# nothing on screen (a pause against a transition, as the finish's lock).
set(kFrozen "stuck: the time scale has been 0")
set(busgame_chaos_runs
    "|1|${kFirstRunUnderAd}"
    "|2|${kFirstRunUnderAd}"
    "|3|${kRewardUnderAd}"
    "|6|"
    "|8|"
    "|9|"
    "GamePlayBus|1|${kThrottleHeld}"
    "GamePlayBus|2|${kThrottleHeld}"
    "GamePlayBus|3|${kThrottleHeld}"
    "GamePlayBus|9|${kFrozen}"
    "GamePlayBusMode2|1|${kThrottleHeld}"
    "GamePlayBusMode2|2|${kThrottleHeld}"
    "GamePlayBusMode2|6|"
    "GamePlayBusMode2|9|"
    "MOde3|1|${kThrottleHeld}"
    "MOde3|2|${kNoWayBack}"
    "MOde3|6|"
    "MOde_Raxo|1|${kNoWayBack}"
    "MOde_Raxo|2|${kNoWayBack}"
    "MOde_Raxo|4|"
    "SampleScene terrain|1|${kThrottleHeld}"
    "SampleScene terrain|2|${kThrottleHeld}"
    "SampleScene terrain|3|${kThrottleHeld}"
    "main menu|1|${kNoWayBack}"
    "main menu|2|${kNoWayBack}"
    "main menu|3|${kNoWayBack}")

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
