# One warning policy for every target of the project; third-party headers come
# in as SYSTEM includes so that their warnings never break our build.
function(busgame_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
endfunction()
