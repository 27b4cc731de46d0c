# cmake -DROOT=<assets folder> -P AssetManifest.cmake
# Writes ROOT/manifest.txt, the list of the folder's files that the game checks at start-up. The
# file is rewritten only when the list changed, so an unchanged build installs nothing anew.
file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/*")
list(REMOVE_ITEM files manifest.txt)
list(SORT files)
list(JOIN files "\n" text)
set(manifest "${ROOT}/manifest.txt")
set(old "")
if(EXISTS "${manifest}")
  file(READ "${manifest}" old)
endif()
if(NOT old STREQUAL "${text}\n")
  file(WRITE "${manifest}" "${text}\n")
endif()
