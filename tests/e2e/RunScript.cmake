# Runs one automation script against the game binary in a fresh folder: the save and the log go to
# DATA_DIR/data, and the script's relative paths (screenshots, dumps) land in DATA_DIR.
# A script expects exit code 0 unless a line of it reads "# exit code: N".
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
set(expected 0)
file(STRINGS ${SCRIPT} declared REGEX "^# exit code: [0-9]+$")
if(declared)
  list(GET declared 0 declared)
  string(REGEX REPLACE "^# exit code: " "" expected "${declared}")
endif()
execute_process(
  COMMAND ${BINARY} --headless --seed 1 --data-dir ${DATA_DIR}/data --script ${SCRIPT}
  WORKING_DIRECTORY ${DATA_DIR}
  RESULT_VARIABLE result)
if(NOT result EQUAL expected)
  message(FATAL_ERROR "script ${SCRIPT} ended with exit code ${result}, expected ${expected}")
endif()

# A script may be followed by a restart: NAME.restart beside NAME.script runs next on the same
# save, as the next start of the game, and must end with exit code 0.
get_filename_component(script_folder ${SCRIPT} DIRECTORY)
get_filename_component(script_name ${SCRIPT} NAME_WE)
set(restart ${script_folder}/${script_name}.restart)
if(EXISTS ${restart})
  execute_process(
    COMMAND ${BINARY} --headless --seed 1 --data-dir ${DATA_DIR}/data --script ${restart}
    WORKING_DIRECTORY ${DATA_DIR}
    RESULT_VARIABLE restarted)
  if(NOT restarted EQUAL 0)
    message(FATAL_ERROR "restart ${restart} ended with exit code ${restarted}, expected 0")
  endif()
endif()
