# The browser build's programs, from the same app/ as the desktop's:
#   busgame       busgame.html .js .wasm .data: the page, with the content packed
#   busgame-node  busgame-node.js .wasm: the same game under node, reading the
#                 content and writing the save on the real file system, for the
#                 headless autoplay
set(BUSGAME_WEB_DIR ${PROJECT_SOURCE_DIR}/platform/web)
set(BUSGAME_WEB_FONT /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)

# Both: memory that grows with the level, the JSON parser's exceptions, the
# window's GL (linked in node too, where the headless run never opens it).
set(busgame_web_common -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    -sTOTAL_STACK=4MB -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)

set_target_properties(busgame PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(busgame PRIVATE ${busgame_web_common}
  -lidbfs.js -lopenal -sMINIFY_HTML=0
  "SHELL:--shell-file ${BUSGAME_WEB_DIR}/shell.html"
  "SHELL:--pre-js ${BUSGAME_WEB_DIR}/page.js"
  "SHELL:--js-library ${BUSGAME_WEB_DIR}/openal_fixes.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--exclude-file *.cpp" "SHELL:--exclude-file *.h" "SHELL:--exclude-file *.txt"
  "SHELL:--preload-file ${BUSGAME_WEB_FONT}@${BUSGAME_WEB_FONT}")
set_property(TARGET busgame APPEND PROPERTY LINK_DEPENDS ${BUSGAME_WEB_DIR}/shell.html
             ${BUSGAME_WEB_DIR}/page.js ${BUSGAME_WEB_DIR}/openal_fixes.js)

add_executable(busgame-node ${PROJECT_SOURCE_DIR}/app/main.cpp)
target_link_libraries(busgame-node PRIVATE busgame_app)
set_target_properties(busgame-node PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_options(busgame-node PRIVATE ${busgame_web_common} -sENVIRONMENT=node -sNODERAWFS=1
                    -sEXIT_RUNTIME=1 -lopenal)
busgame_warnings(busgame-node)
