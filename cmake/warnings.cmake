# One warning policy for every target of the project; third-party headers come
# in as SYSTEM includes so that their warnings never break our build.
function(busgame_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wpedantic -Wnon-virtual-dtor)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wshadow=local)
    # g++ 12 at -O2/-O3 reports -Wrestrict inside std::string's own operator+
    # (GCC bug 105329), a false positive in library code we cannot change.
    target_compile_options(${target} PRIVATE -Wno-restrict)
  elseif(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # clang's nearest match to g++'s local-only shadow warning.
    target_compile_options(${target} PRIVATE -Wshadow-uncaptured-local)
  endif()
endfunction()
