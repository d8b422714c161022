# The UI's fonts, DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core), travel in the
# packaged folder with their licence, so the installed game carries what it draws with.
set(NESTWARD_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are found (fonts-dejavu-core)")
set(NESTWARD_FONT_LICENCE "/usr/share/doc/fonts-dejavu-core/copyright" CACHE FILEPATH
    "The DejaVu fonts' licence, packaged next to them")

file(MAKE_DIRECTORY "${NESTWARD_PACKAGED_DIR}")
set(nw_font_outputs "")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(EXISTS "${NESTWARD_FONT_DIR}/${font}")
    add_custom_command(
      OUTPUT "${NESTWARD_PACKAGED_DIR}/${font}"
      COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${NESTWARD_FONT_DIR}/${font}"
              "${NESTWARD_PACKAGED_DIR}/${font}"
      DEPENDS "${NESTWARD_FONT_DIR}/${font}"
      COMMENT "Packaging the font ${font}"
      VERBATIM)
    list(APPEND nw_font_outputs "${NESTWARD_PACKAGED_DIR}/${font}")
  else()
    message(WARNING "${NESTWARD_FONT_DIR}/${font} is missing (install fonts-dejavu-core): "
                    "the game will refuse to start without it")
  endif()
endforeach()
if(EXISTS "${NESTWARD_FONT_LICENCE}")
  add_custom_command(
    OUTPUT "${NESTWARD_PACKAGED_DIR}/DejaVu-LICENCE.txt"
    COMMAND "${CMAKE_COMMAND}" -E copy_if_different "${NESTWARD_FONT_LICENCE}"
            "${NESTWARD_PACKAGED_DIR}/DejaVu-LICENCE.txt"
    DEPENDS "${NESTWARD_FONT_LICENCE}"
    VERBATIM)
  list(APPEND nw_font_outputs "${NESTWARD_PACKAGED_DIR}/DejaVu-LICENCE.txt")
endif()
add_custom_target(fonts ALL DEPENDS ${nw_font_outputs})
