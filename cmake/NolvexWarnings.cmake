# Warnings for the project's own targets; third-party headers come in as system includes.
function(nolvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
endfunction()
