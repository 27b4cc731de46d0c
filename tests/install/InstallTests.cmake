# The installed game: `cmake --install` into a temporary prefix (the fixture), then the installed
# binary runs headless from an empty folder, its launcher and metainfo pass the desktop's
# validators, and an install with a file missing refuses to start.
set(OXYGROVE_INSTALL_TEST_DIR ${CMAKE_BINARY_DIR}/install-test)
function(oxygrove_install_test name step)
  add_test(NAME install.${name}
    COMMAND ${CMAKE_COMMAND} -DSTEP=${step} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DTEST_DIR=${OXYGROVE_INSTALL_TEST_DIR}
      -DSCRIPT=${CMAKE_CURRENT_SOURCE_DIR}/install/short.script -P ${CMAKE_CURRENT_SOURCE_DIR}/install/InstallStep.cmake)
  set_tests_properties(install.${name} PROPERTIES SKIP_REGULAR_EXPRESSION "skipped: ")
  if(step STREQUAL "install")
    set_tests_properties(install.${name} PROPERTIES FIXTURES_SETUP oxygrove_installed)
  else()
    set_tests_properties(install.${name} PROPERTIES FIXTURES_REQUIRED oxygrove_installed)
  endif()
endfunction()
oxygrove_install_test(prefix install)
oxygrove_install_test(runs-from-an-empty-folder run)
oxygrove_install_test(desktop-file desktop)
oxygrove_install_test(metainfo metainfo)
oxygrove_install_test(missing-assets-stop-the-start missing)
