# One step of the install test; TEST_DIR/prefix is the installed game.
#   install    cmake --install BUILD_DIR into the prefix; every file of the layout is there
#   run        the installed binary plays SCRIPT headless from an empty folder, on its own assets
#   desktop    desktop-file-validate accepts the launcher
#   metainfo   appstreamcli accepts the metainfo
#   missing    a copy of the install with a file taken away says so and exits with 1
set(prefix ${TEST_DIR}/prefix)
set(id com.oxygrove.game)

function(expect_file path)
  if(NOT EXISTS ${prefix}/${path})
    message(FATAL_ERROR "not installed: ${prefix}/${path}")
  endif()
endfunction()

function(run_game binary folder)
  file(REMOVE_RECURSE ${folder})
  file(MAKE_DIRECTORY ${folder})
  execute_process(
    COMMAND ${binary} --headless --seed 1 --data-dir ${folder}-data --script ${SCRIPT}
    WORKING_DIRECTORY ${folder}
    RESULT_VARIABLE result ERROR_VARIABLE errors OUTPUT_QUIET)
  set(result ${result} PARENT_SCOPE)
  set(errors "${errors}" PARENT_SCOPE)
endfunction()

# A validator from the system, or a clear skip when the machine has none.
function(validate tool package)
  find_program(validator ${tool})
  if(NOT validator)
    message("skipped: ${tool} is not installed (Debian's ${package}; tools/install-deps.sh installs it)")
    return()
  endif()
  execute_process(COMMAND ${validator} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${tool} refused the installed file (exit code ${result})")
  endif()
endfunction()

if(STEP STREQUAL "install")
  file(REMOVE_RECURSE ${TEST_DIR})
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
    RESULT_VARIABLE result OUTPUT_QUIET)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed with ${result}")
  endif()
  expect_file(bin/oxygrove)
  expect_file(share/oxygrove/manifest.txt)
  file(STRINGS ${prefix}/share/oxygrove/manifest.txt listed)
  foreach(asset IN LISTS listed)
    expect_file(share/oxygrove/${asset})
  endforeach()
  expect_file(share/applications/${id}.desktop)
  expect_file(share/metainfo/${id}.metainfo.xml)
  expect_file(share/icons/hicolor/scalable/apps/${id}.svg)
  foreach(size 48 512)
    expect_file(share/icons/hicolor/${size}x${size}/apps/${id}.png)
  endforeach()

elseif(STEP STREQUAL "run")
  set(folder ${TEST_DIR}/empty-folder)
  run_game(${prefix}/bin/oxygrove ${folder})
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the installed game ended with ${result}:\n${errors}")
  endif()
  foreach(output shot.png state.json)
    if(NOT EXISTS ${folder}/${output})
      message(FATAL_ERROR "the script's ${output} is not in the folder it ran from, ${folder}")
    endif()
  endforeach()
  # Its own assets, not the build tree's.
  file(STRINGS ${folder}-data/oxygrove.log found REGEX "assets from ${prefix}/share/oxygrove$")
  if(NOT found)
    message(FATAL_ERROR "the installed game did not read its assets from ${prefix}/share/oxygrove")
  endif()

elseif(STEP STREQUAL "desktop")
  validate(desktop-file-validate desktop-file-utils ${prefix}/share/applications/${id}.desktop)

elseif(STEP STREQUAL "metainfo")
  validate(appstreamcli appstream validate --no-net ${prefix}/share/metainfo/${id}.metainfo.xml)

elseif(STEP STREQUAL "missing")
  set(broken ${TEST_DIR}/broken)
  file(REMOVE_RECURSE ${broken})
  file(COPY ${prefix}/bin ${prefix}/share DESTINATION ${broken})
  file(REMOVE ${broken}/share/oxygrove/data/LevelData.json)
  run_game(${broken}/bin/oxygrove ${TEST_DIR}/broken-run)
  if(NOT result EQUAL 1 OR NOT errors MATCHES "data/LevelData.json is missing")
    message(FATAL_ERROR "a missing asset should stop the start with exit code 1 and name the file; "
                        "got ${result}:\n${errors}")
  endif()
  message("${errors}")

else()
  message(FATAL_ERROR "unknown step '${STEP}'")
endif()
