# Warnings for the project's own targets; third-party headers come in as system includes.
#
# The planner's own code (the application's layers, the plug-ins and the host) builds without
# warnings, and a new one stops the build. Everywhere, a switch over one of our enumerations that
# misses an enumerator stops it: such switches list every case and have no `default:`, so a new
# kind cannot slip past one unnoticed.
option(NOLVEX_WARNINGS_AS_ERRORS "Stop the build at a warning in the planner's own code" ON)

function(nolvex_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers
                                           -Werror=switch)
  get_target_property(folder ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder "${CMAKE_SOURCE_DIR}" "${folder}")
  if(NOLVEX_WARNINGS_AS_ERRORS AND folder MATCHES "^(app|plugins|host)(/|$)")
    # What the optimiser's flow analysis finds changes with the optimisation level and what it
    # inlines, so only the optimised build that CI checks stops at it.
    set(flow_analysis -Wno-error=maybe-uninitialized -Wno-error=dangling-pointer
                      -Wno-error=restrict -Wno-error=array-bounds -Wno-error=stringop-overflow)
    target_compile_options(${target} PRIVATE -Werror
                           "$<$<NOT:$<CONFIG:Release>>:${flow_analysis}>")
  endif()
endfunction()
