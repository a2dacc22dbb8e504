# The layers of src/: each folder is one static library and may include only
# itself and the folders listed for it here (the layers below it). The linker
# cannot catch an include that goes up a layer (inline variables and headers
# link from anywhere), so every library's CMakeLists refuses one at configure
# time by calling veltrano_check_layer().
#
#   model <- document; model <- platform; {platform, document} <- common <- {canvas, modelwindow};
#   section <- {canvas, modelwindow}; data <- modelwindow; app <- every folder
set(VELTRANO_LAYER_model       model)
set(VELTRANO_LAYER_document    model document)
set(VELTRANO_LAYER_platform    model platform)
set(VELTRANO_LAYER_common      model platform document common)
set(VELTRANO_LAYER_modelwindow model platform document common modelwindow)
set(VELTRANO_LAYER_canvas      model platform common canvas)
set(VELTRANO_LAYER_section     model platform document common modelwindow canvas section)
set(VELTRANO_LAYER_data        model platform document common modelwindow data)
set(VELTRANO_LAYER_app         model platform document common modelwindow canvas section data app)

# veltrano_check_layer([NO_QT])
# Reads every source and header of the calling folder and stops the configure
# step at the first #include "<folder>/..." of a folder its layer may not use.
# NO_QT: no Qt include at all (<Q...> or "Q...").
function(veltrano_check_layer)
  cmake_parse_arguments(ARG "NO_QT" "" "" ${ARGN})
  get_filename_component(layer ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  if(NOT DEFINED VELTRANO_LAYER_${layer})
    message(FATAL_ERROR "src/${layer} has no layer in cmake/Layers.cmake")
  endif()
  set(allowed ${VELTRANO_LAYER_${layer}})
  if(VELTRANO_UNITY)
    set_target_properties(veltrano_${layer} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELTRANO_UNITY_BATCH})
  endif()
  file(GLOB files ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      if(ARG_NO_QT AND line MATCHES "include[ \t]*[<\"]Q")
        message(FATAL_ERROR "src/${layer} must not use Qt: ${file}: ${line}")
      endif()
      if(line MATCHES "include[ \t]*\"([A-Za-z0-9_]+)/")
        set(used ${CMAKE_MATCH_1})
        if(DEFINED VELTRANO_LAYER_${used} AND NOT used IN_LIST allowed)
          message(FATAL_ERROR "src/${layer} may not include src/${used} (a layer above it): ${file}: ${line}\n"
            "src/${layer} may include: ${allowed}")
        endif()
      endif()
    endforeach()
  endforeach()
endfunction()
