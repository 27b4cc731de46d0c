# oxygrove_layer(NAME SOURCES globs... HEADERS globs... [EXCLUDE regex] [BELOW lower-layer])
#
# A static library of one layer. Its include folder, ${CMAKE_BINARY_DIR}/layers/NAME, holds links
# to its own headers and to those of every layer below it, at the paths the code includes them by
# ("core/Timer.h"), and nothing else: a header of a higher layer is not there to be found. Each
# layer links the one below it, so the libraries stack in the same order.
function(oxygrove_layer name)
  cmake_parse_arguments(LAYER "" "EXCLUDE;BELOW" "SOURCES;HEADERS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/layers/${name})

  list(TRANSFORM LAYER_SOURCES PREPEND ${CMAKE_SOURCE_DIR}/)
  list(TRANSFORM LAYER_HEADERS PREPEND ${CMAKE_SOURCE_DIR}/)
  file(GLOB sources CONFIGURE_DEPENDS ${LAYER_SOURCES})
  file(GLOB headers CONFIGURE_DEPENDS ${LAYER_HEADERS})
  if(LAYER_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${LAYER_EXCLUDE}")
  endif()

  # The platform layer's folders nest; take its headers recursively.
  if(name STREQUAL "oxygrove_platform")
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${LAYER_SOURCES})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${LAYER_HEADERS})
  endif()

  # Made afresh at each configure, so a header that moved or went is gone from it too.
  file(REMOVE_RECURSE ${root})
  set(visible ${headers})
  if(LAYER_BELOW)
    get_property(below GLOBAL PROPERTY OXYGROVE_LAYER_HEADERS_${LAYER_BELOW})
    list(APPEND visible ${below})
  endif()
  set_property(GLOBAL PROPERTY OXYGROVE_LAYER_HEADERS_${name} ${visible})
  foreach(header ${visible})
    file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR}/src ${header})
    get_filename_component(folder ${root}/${relative} DIRECTORY)
    file(MAKE_DIRECTORY ${folder})
    file(CREATE_LINK ${header} ${root}/${relative} SYMBOLIC)
  endforeach()

  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC $<BUILD_INTERFACE:${root}>)
  if(LAYER_BELOW)
    target_link_libraries(${name} PUBLIC ${LAYER_BELOW})
  endif()
endfunction()
