# The game installed into a prefix of its own, as `cmake --install` puts it:
# every file where the desktop expects it, the desktop entry and the metainfo
# valid, the manual page made, and the installed program playing headless from
# its own content (BUSGAME_CONTENT unset, from another working folder), which it
# is shown to read by a spoiled copy of it refusing to play.
# cmake -DBUILD_DIR=... -DWORK_DIR=... -P installed_game_test.cmake
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK_DIR})
  set(status ${status} PARENT_SCOPE)
  set(out "${out}" PARENT_SCOPE)
  set(err "${err}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

set(id com.busgame.citydriver)
set(expected
    bin/busgame
    share/busgame/content/build_list.json
    share/busgame/content/frontend.json
    share/busgame/content/ads_settings.json
    share/busgame/content/levels/mode1.json
    share/busgame/content/levels/gameplay2.json
    share/applications/${id}.desktop
    share/metainfo/${id}.metainfo.xml
    share/icons/hicolor/scalable/apps/${id}.svg
    share/man/man6/busgame.6)
foreach(size 16 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${id}.png)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS ${prefix}/${f})
    message(FATAL_ERROR "not installed: ${f}")
  endif()
endforeach()
file(GLOB_RECURSE sources RELATIVE ${prefix} ${prefix}/*.cpp ${prefix}/*.h)
if(sources)
  message(FATAL_ERROR "sources installed with the content: ${sources}")
endif()

run(desktop-file-validate ${prefix}/share/applications/${id}.desktop)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "desktop-file-validate: ${status} ${out} ${err}")
endif()
run(appstreamcli validate --no-net ${prefix}/share/metainfo/${id}.metainfo.xml)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate: ${out} ${err}")
endif()
file(READ ${prefix}/share/man/man6/busgame.6 man)
if(NOT man MATCHES "^\\.TH BUSGAME 6" OR NOT man MATCHES "\\\\-\\\\-settings")
  message(FATAL_ERROR "the manual page lacks its title or the options of --help")
endif()

# Played headless from the installed tree alone.
set(ENV{BUSGAME_CONTENT} "")
run(${prefix}/bin/busgame --headless --scene GamePlayBus --max-time 20 --prefs ${WORK_DIR}/save/prefs.json)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed game did not play (${status}): ${out} ${err}")
endif()
# The content it read is the installed one: spoiled there, the game says so.
file(WRITE ${prefix}/share/busgame/content/build_list.json "spoiled")
run(${prefix}/bin/busgame --headless --max-time 1 --prefs ${WORK_DIR}/save/prefs.json)
if(NOT status EQUAL 2 OR NOT err MATCHES "share/busgame/content")
  message(FATAL_ERROR "the installed game did not read its own content (${status}): ${err}")
endif()
file(REMOVE_RECURSE ${WORK_DIR})
