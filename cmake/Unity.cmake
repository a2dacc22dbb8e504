# Unity builds (VELTRANO_UNITY): a library of src/ or a test executable compiles several of its
# sources to a unit, `batch` at a time (0: all in one unit). A source that misses an include still
# compiles in a unit where a source before it has the include, so the CI builds differ in where
# their units begin (VELTRANO_UNITY_SHIFT): a source that begins a unit of one of them is compiled
# there with nothing before it, and scripts/check-alone need not parse it on its own.
function(veltrano_unity target batch)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${batch})
  if(NOT VELTRANO_UNITY_SHIFT OR batch EQUAL 0)
    return()
  endif()
  # The first unit takes VELTRANO_UNITY_SHIFT sources fewer than the others.
  get_target_property(sources ${target} SOURCES)
  math(EXPR index "${VELTRANO_UNITY_SHIFT} % ${batch}")
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      math(EXPR unit "${index} / ${batch}")
      set_property(SOURCE ${source} TARGET_DIRECTORY ${target} PROPERTY UNITY_GROUP ${unit})
      math(EXPR index "${index} + 1")
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP)
endfunction()
