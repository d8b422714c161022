# Removes level files and hints from the packaged folder that no level source or hint file makes
# any more, so a renamed or deleted level does not linger in the game's catalogue (which takes
# every *.dat there), nor its hint.
# cmake -DPACKAGED_DIR=folder -DKEEP=a.dat|b.dat -P PrunePackaged.cmake
cmake_minimum_required(VERSION 3.25)
string(REPLACE "|" ";" keep "${KEEP}")
file(GLOB present RELATIVE "${PACKAGED_DIR}" "${PACKAGED_DIR}/*.dat" "${PACKAGED_DIR}/*.hint")
foreach(name IN LISTS present)
  if(NOT name IN_LIST keep)
    message(STATUS "Removing ${name}: no level source makes it")
    file(REMOVE "${PACKAGED_DIR}/${name}")
  endif()
endforeach()
