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
