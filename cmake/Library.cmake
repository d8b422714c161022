# nw_library(NAME DIRS <dir>... [EXCLUDE <file>...] [DEPS <target>...] [SEALED]): a static library
# of every .cpp directly in the given folders (files under src/ named in EXCLUDE left out: they
# belong to a smaller library of their own). New source files join their folder's library by
# existing; no list to keep by hand.
#
# SEALED: the library and its users see its folders through an include root of their own that
# holds nothing else, so a source of a sealed library without DEPS that includes a header of
# another folder fails to build (the bottom layer, src/rules, is sealed this way).
function(nw_library name)
  cmake_parse_arguments(ARG "SEALED" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(include_root "${PROJECT_SOURCE_DIR}/src")
  if(ARG_SEALED)
    set(include_root "${CMAKE_BINARY_DIR}/include-roots/${name}")
    file(MAKE_DIRECTORY "${include_root}")
    foreach(dir ${ARG_DIRS})
      if(NOT EXISTS "${include_root}/${dir}")
        file(CREATE_LINK "${PROJECT_SOURCE_DIR}/src/${dir}" "${include_root}/${dir}" SYMBOLIC)
      endif()
    endforeach()
  endif()
  set(sources "")
  foreach(dir ${ARG_DIRS})
    file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
    list(APPEND sources ${found})
  endforeach()
  foreach(excluded ${ARG_EXCLUDE})
    list(REMOVE_ITEM sources "${PROJECT_SOURCE_DIR}/src/${excluded}")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${include_root}")
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE nw_warnings)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE "${include_root}")
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()
