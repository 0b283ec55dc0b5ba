# Proves that every module sees only the include roots it may use (DESIGN.md:
# dependencies point one way). For each module a probe source is compiled with
# the flags of one of the module's own sources: once including a header the
# module may use, which must build, and once for each header it may not, which
# must fail because the header is not found.
#
#   cmake -DBUILD_DIR=<build tree> -DSOURCE_DIR=<source tree> -P check_include_roots.cmake
#
# Needs the build tree's compile_commands.json (CMAKE_EXPORT_COMPILE_COMMANDS).

# module | a source folder of it | headers it may include | headers it may not
set(rules
  "engine|platform/engine/|engine/world.h|vehicle/vehicle_controller.h,ads_sdk/mobile_ads.h,desktop/frontend.h,desktop_ads/ad_overlay.h,game/common/services.h,content/content.h,app/windowed.h"
  "vehicle|platform/vehicle/|vehicle/vehicle_controller.h|ads_sdk/mobile_ads.h,desktop/frontend.h,game/common/services.h,content/content.h"
  "ads_sdk|platform/ads_sdk/|ads_sdk/mobile_ads.h|vehicle/vehicle_controller.h,desktop/frontend.h,game/common/services.h"
  "desktop|platform/desktop/|desktop/frontend.h|ads_sdk/mobile_ads.h,desktop_ads/ad_overlay.h,vehicle/vehicle_controller.h,game/common/services.h,content/content.h,app/windowed.h"
  "desktop_ads|platform/desktop_ads/|desktop_ads/ad_overlay.h|game/common/services.h,content/content.h,app/windowed.h"
  "game services|game/services/|game/services/saved_keys.h|game/common/services.h,game/ads/ads_manager.h,game/bus_levels/player_bus_sim.h,vehicle/vehicle_controller.h,desktop/frontend.h,content/content.h"
  "game ads|game/ads/|game/ads/ads_manager.h|game/common/services.h,game/bus_frontend/mian_bus.h,game/bus_levels/player_bus_sim.h,desktop/frontend.h,content/content.h"
  "game common|game/common/|game/common/services.h|game/ads/ads_manager.h,game/bus_levels/player_bus_sim.h,game/bus_frontend/mian_bus.h,game/second_campaign/menu.h,desktop/frontend.h,desktop_ads/ad_overlay.h,content/content.h,app/windowed.h"
  "game bus levels|game/bus_levels/|game/common/services.h|game/bus_frontend/level_selection_bus_simu.h,game/second_campaign/gameplay.h,game/ads/ads_manager.h,desktop/frontend.h,content/content.h"
  "game bus screens|game/bus_frontend/|game/common/services.h|game/bus_levels/game_playe_busss.h,game/second_campaign/menu.h,game/ads/ads_manager.h,desktop/frontend.h,content/content.h"
  "game second campaign|game/second_campaign/|game/common/services.h|game/bus_levels/game_playe_busss.h,game/bus_frontend/mian_bus.h,game/ads/ads_manager.h,desktop/frontend.h,content/content.h"
  "content|content/|content/content.h|desktop/frontend.h,desktop_ads/ad_overlay.h,app/windowed.h"
  "app|app/|app/windowed.h|")

file(READ "${BUILD_DIR}/compile_commands.json" db)
string(JSON entries LENGTH "${db}")
math(EXPR last "${entries} - 1")
set(probes "${BUILD_DIR}/include_probes")
file(MAKE_DIRECTORY "${probes}")
set(failures "")
set(checked 0)

foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts 0 module)
  string(REPLACE " " "_" probe_name "${module}")
  list(GET parts 1 folder)
  list(GET parts 2 allowed)
  list(LENGTH parts n)
  set(forbidden "")
  if(n GREATER 3)
    list(GET parts 3 forbidden)
    string(REPLACE "," ";" forbidden "${forbidden}")
  endif()

  # The compile command of the module's first source.
  set(command "")
  foreach(i RANGE ${last})
    string(JSON file GET "${db}" ${i} file)
    string(FIND "${file}" "${SOURCE_DIR}/${folder}" at)
    if(at EQUAL 0 AND file MATCHES "\\.cpp$")
      string(JSON command GET "${db}" ${i} command)
      string(JSON directory GET "${db}" ${i} directory)
      break()
    endif()
  endforeach()
  if(command STREQUAL "")
    list(APPEND failures "${module}: no source of it in compile_commands.json")
    continue()
  endif()
  separate_arguments(args UNIX_COMMAND "${command}")
  # Keep the compiler and its flags; drop the output, the source and the
  # dependency files, which belong to the real compile.
  set(flags "")
  set(skip 0)
  foreach(a IN LISTS args)
    if(skip)
      set(skip 0)
    elseif(a STREQUAL "-o" OR a STREQUAL "-c" OR a STREQUAL "-MT" OR a STREQUAL "-MF")
      set(skip 1)
    elseif(NOT a STREQUAL "-MD")
      list(APPEND flags "${a}")
    endif()
  endforeach()

  foreach(header IN LISTS allowed forbidden)
    set(probe "${probes}/${probe_name}_probe.cpp")
    file(WRITE "${probe}" "#include \"${header}\"\n")
    execute_process(COMMAND ${flags} -fsyntax-only "${probe}" WORKING_DIRECTORY "${directory}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
    math(EXPR checked "${checked} + 1")
    list(FIND forbidden "${header}" is_forbidden)
    if(is_forbidden EQUAL -1)
      if(NOT rc EQUAL 0)
        list(APPEND failures "${module} cannot include ${header}, which it may use:\n${err}")
      endif()
    elseif(rc EQUAL 0)
      list(APPEND failures "${module} can include ${header}: a wrong-way include builds")
    elseif(NOT err MATCHES "No such file or directory|file not found")
      list(APPEND failures "${module} including ${header} fails, but not for want of the header:\n${err}")
    endif()
  endforeach()
endforeach()

if(failures)
  string(REPLACE ";" "\n" text "${failures}")
  message(FATAL_ERROR "include roots:\n${text}")
endif()
message(STATUS "include roots: ${checked} probes, every module sees only what it may use")
