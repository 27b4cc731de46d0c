# Copies the game's fonts into the build's assets: Quicksand (rounded, SIL Open Font License, from
# Debian's fonts-quicksand) and DejaVu Sans (fonts-dejavu-core) as the fallback for glyphs that
# Quicksand lacks. Font binaries are never committed; tools/install-deps.sh installs both packages.
set(OXYGROVE_QUICKSAND_DIR "/usr/share/fonts/truetype/quicksand" CACHE PATH "Folder holding the Quicksand TTF files")
set(OXYGROVE_FALLBACK_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "Fallback font for missing glyphs")

set(OXYGROVE_FONT_FILES)
foreach(weight Light Regular Medium Bold)
  set(font "${OXYGROVE_QUICKSAND_DIR}/Quicksand-${weight}.ttf")
  if(EXISTS "${font}")
    list(APPEND OXYGROVE_FONT_FILES "${font}")
  else()
    message(FATAL_ERROR "Font not found: ${font}\nInstall the Debian package fonts-quicksand (tools/install-deps.sh) "
                        "or point OXYGROVE_QUICKSAND_DIR at a folder holding the Quicksand TTF files.")
  endif()
endforeach()
if(EXISTS "${OXYGROVE_FALLBACK_FONT}")
  list(APPEND OXYGROVE_FONT_FILES "${OXYGROVE_FALLBACK_FONT}")
else()
  message(FATAL_ERROR "Fallback font not found: ${OXYGROVE_FALLBACK_FONT}\nInstall the Debian package "
                      "fonts-dejavu-core (tools/install-deps.sh) or set OXYGROVE_FALLBACK_FONT.")
endif()

set(OXYGROVE_FONTS_DIR "${CMAKE_BINARY_DIR}/assets/fonts")
set(OXYGROVE_FONT_OUTPUTS)
foreach(font ${OXYGROVE_FONT_FILES})
  get_filename_component(name "${font}" NAME)
  list(APPEND OXYGROVE_FONT_OUTPUTS "${OXYGROVE_FONTS_DIR}/${name}")
endforeach()

add_custom_command(
  OUTPUT ${OXYGROVE_FONT_OUTPUTS}
  COMMAND ${CMAKE_COMMAND} -E make_directory "${OXYGROVE_FONTS_DIR}"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OXYGROVE_FONT_FILES} "${OXYGROVE_FONTS_DIR}"
  DEPENDS ${OXYGROVE_FONT_FILES}
  COMMENT "Copying fonts")
add_custom_target(oxygrove_fonts ALL DEPENDS ${OXYGROVE_FONT_OUTPUTS})
# Whatever needs the assets (the game, the tests) gets the fonts too.
add_dependencies(oxygrove_assets oxygrove_fonts)
