# The UI's fonts, DejaVu Sans and DejaVu Sans Bold (Debian's fonts-dejavu-core), travel in the
# packaged folder with their licence, so the installed game carries what it draws with.
set(NESTWARD_FONT_DIR "/usr/share/fonts/truetype/dejavu" CACHE PATH
    "Where DejaVuSans.ttf and DejaVuSans-Bold.ttf are found (fonts-dejavu-core)")
set(NESTWARD_FONT_LICENCE "/usr/share/doc/fonts-dejavu-core/copyright" CACHE FILEPATH
    "The DejaVu fonts' licence, packaged next to them")

if(EMSCRIPTEN)
  find_program(NESTWARD_FONT_SUBSET pyftsubset REQUIRED)  # Debian's fonttools
endif()

file(MAKE_DIRECTORY "${NESTWARD_PACKAGED_DIR}")
set(nw_font_outputs "")
foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
  if(EXISTS "${NESTWARD_FONT_DIR}/${font}")
    if(EMSCRIPTEN)
      # A page downloads what it draws with: the fonts keep only the characters the game's
      # texts use (Latin-1 and common punctuation), a twentieth of their size.
      set(nw_font_command "${NESTWARD_FONT_SUBSET}" "${NESTWARD_FONT_DIR}/${font}"
          "--unicodes=U+0020-007E,U+00A0-00FF,U+2010-2027,U+2030-203A,U+20AC,U+FFFD"
          "--layout-features=kern" "--output-file=${NESTWARD_PACKAGED_DIR}/${font}")
    else()
      set(nw_font_command "${CMAKE_COMMAND}" -E copy_if_different "${NESTWARD_FONT_DIR}/${font}"
          "${NESTWARD_PACKAGED_DIR}/${font}")
    endif()
    add_custom_command(
      OUTPUT "${NESTWARD_PACKAGED_DIR}/${font}"
      COMMAND ${nw_font_command}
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
