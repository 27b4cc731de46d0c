# `cmake --install build --prefix P` makes a game that runs from anywhere, laid out as freedesktop
# and Debian expect:
#   P/bin/oxygrove                                   the game
#   P/share/oxygrove/                                its assets, with their list of files
#   P/share/applications/com.oxygrove.game.desktop   the launcher
#   P/share/icons/hicolor/<size>/apps/               the icon, PNG at each size and SVG
#   P/share/metainfo/com.oxygrove.game.metainfo.xml  the software centre's description
# The game finds its assets from its own folder (bin/../share/oxygrove), then in the build tree.
include(GNUInstallDirs)

set(OXYGROVE_APP_ID com.oxygrove.game)
set(OXYGROVE_ICON_SIZES 16 24 32 48 64 128 256 512)

# Where the assets are from the binary's folder once installed, and in this build.
file(RELATIVE_PATH OXYGROVE_INSTALLED_ASSETS "${CMAKE_INSTALL_FULL_BINDIR}"
     "${CMAKE_INSTALL_FULL_DATADIR}/oxygrove")
target_compile_definitions(oxygrove_platform PRIVATE
  OXYGROVE_INSTALLED_ASSETS="${OXYGROVE_INSTALLED_ASSETS}"
  OXYGROVE_BUILD_ASSETS="${CMAKE_BINARY_DIR}/assets")

# The list of files the game checks before it starts, written once the assets are in place.
add_custom_command(TARGET oxygrove_assets POST_BUILD
  COMMAND ${CMAKE_COMMAND} -DROOT=${CMAKE_BINARY_DIR}/assets -P ${CMAKE_SOURCE_DIR}/cmake/AssetManifest.cmake
  VERBATIM)

# The icon at the sizes desktops look for, rendered from its SVG.
set(OXYGROVE_ICON_SVG "${CMAKE_SOURCE_DIR}/assets/art/app/icon.svg")
set(OXYGROVE_ICONS_DIR "${CMAKE_BINARY_DIR}/icons/hicolor")
find_program(OXYGROVE_RSVG_CONVERT rsvg-convert)
set(icon_outputs)
if(OXYGROVE_RSVG_CONVERT)
  foreach(size ${OXYGROVE_ICON_SIZES})
    set(png "${OXYGROVE_ICONS_DIR}/${size}x${size}/apps/${OXYGROVE_APP_ID}.png")
    add_custom_command(OUTPUT "${png}"
      COMMAND ${CMAKE_COMMAND} -E make_directory "${OXYGROVE_ICONS_DIR}/${size}x${size}/apps"
      COMMAND ${OXYGROVE_RSVG_CONVERT} -w ${size} -h ${size} -o "${png}" "${OXYGROVE_ICON_SVG}"
      DEPENDS "${OXYGROVE_ICON_SVG}"
      VERBATIM)
    list(APPEND icon_outputs "${png}")
  endforeach()
else()
  # Without the renderer (Debian's librsvg2-bin) only the committed 512 px picture is installed.
  message(STATUS "rsvg-convert not found: the icon is installed at 512 px and as SVG only")
  set(png "${OXYGROVE_ICONS_DIR}/512x512/apps/${OXYGROVE_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND ${CMAKE_COMMAND} -E copy "${CMAKE_SOURCE_DIR}/assets/art/app/icon.png" "${png}"
    DEPENDS "${CMAKE_SOURCE_DIR}/assets/art/app/icon.png"
    VERBATIM)
  list(APPEND icon_outputs "${png}")
endif()
set(svg "${OXYGROVE_ICONS_DIR}/scalable/apps/${OXYGROVE_APP_ID}.svg")
add_custom_command(OUTPUT "${svg}"
  COMMAND ${CMAKE_COMMAND} -E copy "${OXYGROVE_ICON_SVG}" "${svg}"
  DEPENDS "${OXYGROVE_ICON_SVG}"
  VERBATIM)
add_custom_target(oxygrove_icons ALL DEPENDS ${icon_outputs} "${svg}")
# Built with the game, so that an install after `tools/play.sh` finds them.
add_dependencies(oxygrove oxygrove_icons)

install(TARGETS oxygrove RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY "${CMAKE_BINARY_DIR}/assets/" DESTINATION "${CMAKE_INSTALL_DATADIR}/oxygrove")
install(DIRECTORY "${OXYGROVE_ICONS_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor")
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${OXYGROVE_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_SOURCE_DIR}/dist/linux/${OXYGROVE_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
