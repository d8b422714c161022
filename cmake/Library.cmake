# nw_library(NAME DIRS <dir>... [EXCLUDE <file>...] [DEPS <target>...] [SEALED]): a static library
# of every .cpp directly in the given folders (files under src/ named in EXCLUDE left out: they
# belong to a smaller library of their own). New source files join their folder's library by
# existing; no list to keep by hand.
#
# SEALED: the library and its users see its folders through an include root of their own that
# holds nothing else. A sealed library sees its own folders and those of its DEPS, nothing more,
# as long as every library it depends on is sealed too (include roots pass down to users): a
# source that includes a header of a layer above, or of one it does not depend on, fails to
# build. The game's layers are sealed this way (src/CMakeLists.txt).
function(nw_library name)
  cmake_parse_arguments(ARG "SEALED" "" "DIRS;EXCLUDE;DEPS" ${ARGN})
  set(include_root "${PROJECT_SOURCE_DIR}/src")
  if(ARG_SEALED)
    set(include_root "${CMAKE_BINARY_DIR}/include-roots/${name}")
    file(MAKE_DIRECTORY "${include_root}")
    foreach(dir ${ARG_DIRS})
      if(NOT EXISTS "${include_root}/${dir}")
        get_filename_component(parent "${include_root}/${dir}" DIRECTORY)
        file(MAKE_DIRECTORY "${parent}")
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
