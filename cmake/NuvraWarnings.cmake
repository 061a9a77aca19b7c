# Shared compile settings for the module's own targets.
function(nuvra_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
  
endfunction()
