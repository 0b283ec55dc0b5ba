# Each module publishes only its own headers, so an include that runs the wrong
# way (the engine including the game, the game including the window) fails to
# build instead of quietly working.
#
# A module's include root is a directory of the build tree holding one link,
# named as the module's include prefix, to the module's sources:
#     <build>/include/engine/engine -> platform/engine
# `#include "engine/world.h"` therefore keeps working, unchanged, for every target
# that links `engine` (directly or through a module that does), and finds nothing
# for the others. The sources stay where they are; only the build knows the links.
# tests/CMakeLists.txt has the check that proves it (IncludeRoots.*).
function(busgame_publish_headers target prefix source_dir)
  set(root "${CMAKE_BINARY_DIR}/include/${prefix}")
  set(link "${root}/${prefix}")
  # A prefix may have folders of its own ("game/common"): the link's folder first.
  get_filename_component(link_folder "${link}" DIRECTORY)
  file(MAKE_DIRECTORY "${link_folder}")
  set(current "")
  if(IS_SYMLINK "${link}")
    file(READ_SYMLINK "${link}" current)
  endif()
  if(NOT current STREQUAL source_dir)
    file(REMOVE "${link}")
    file(CREATE_LINK "${source_dir}" "${link}" SYMBOLIC)
  endif()
  target_include_directories(${target} PUBLIC "$<BUILD_INTERFACE:${root}>")
endfunction()
