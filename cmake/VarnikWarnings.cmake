# One place for the project's warning flags: varnik_warnings(<target>).
function(varnik_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
                                           -Wno-sign-conversion)
  if(VARNIK_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
