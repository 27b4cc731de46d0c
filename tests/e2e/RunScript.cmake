# Runs one automation script against the game binary in a fresh data folder.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
execute_process(
  COMMAND ${BINARY} --headless --seed 1 --data-dir ${DATA_DIR} --script ${SCRIPT}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "script ${SCRIPT} failed with exit code ${result}")
endif()
