# The Android build (OXYGROVE_ANDROID): SDL and its image, font and mixer libraries are built
# from their sources in android/app/jni (SDL's android-project layout; docs/phones.md says how
# to put them there) and stand in for the desktop's pkg-config SDL. The other libraries (JSON,
# SQLite, spdlog, curl) are found as on the desktop, in the NDK's sysroot or CMAKE_FIND_ROOT_PATH.
set(OXYGROVE_SDL_SOURCES "${CMAKE_SOURCE_DIR}/android/app/jni" CACHE PATH "Where SDL's sources are")
foreach(library SDL SDL_image SDL_ttf SDL_mixer)
  if(NOT EXISTS "${OXYGROVE_SDL_SOURCES}/${library}/CMakeLists.txt")
    message(FATAL_ERROR "${OXYGROVE_SDL_SOURCES}/${library} is missing: put its sources there (docs/phones.md)")
  endif()
endforeach()
add_subdirectory("${OXYGROVE_SDL_SOURCES}/SDL" sdl)
set(SDL2IMAGE_VENDORED ON CACHE BOOL "" FORCE)
add_subdirectory("${OXYGROVE_SDL_SOURCES}/SDL_image" sdl_image)
set(SDL2TTF_VENDORED ON CACHE BOOL "" FORCE)
add_subdirectory("${OXYGROVE_SDL_SOURCES}/SDL_ttf" sdl_ttf)
set(SDL2MIXER_VENDORED ON CACHE BOOL "" FORCE)
add_subdirectory("${OXYGROVE_SDL_SOURCES}/SDL_mixer" sdl_mixer)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_link_libraries(PkgConfig::SDL2 INTERFACE SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf
                                                SDL2_mixer::SDL2_mixer)
