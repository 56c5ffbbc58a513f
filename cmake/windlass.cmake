# windlass_library(NAME DIR): an object library of every source below DIR.
function(windlass_library name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(wl_${name} OBJECT ${sources})
  target_include_directories(wl_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
endfunction()

# Only one file knows where the checkout lies, so that every other file compiles alike in every checkout
# and a shared compiler cache serves them all.
set_source_files_properties(${CMAKE_SOURCE_DIR}/src/engine/platform/source_tree.cpp
                            PROPERTIES COMPILE_DEFINITIONS WINDLASS_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
