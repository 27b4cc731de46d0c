# Runs one automation script against the game binary in a fresh folder: the save and the log go to
# DATA_DIR/data, and the script's relative paths (screenshots, dumps) land in DATA_DIR.
# A line "# restart" ends the game there: the lines after it run as the next start of the game on
# the same data folder, so a script can check what a restart finds in the save. Each such part
# expects exit code 0 unless a line of it reads "# exit code: N", and runs with the flags of its
# line "# flags: ...", if any.
file(REMOVE_RECURSE ${DATA_DIR})
file(MAKE_DIRECTORY ${DATA_DIR})
file(STRINGS ${SCRIPT} lines)
set(parts "")
set(part 0)
set(text "")
foreach(line IN LISTS lines)
  if(line STREQUAL "# restart")
    file(WRITE ${DATA_DIR}/part${part}.script "${text}")
    list(APPEND parts ${part})
    math(EXPR part "${part} + 1")
    set(text "")
  else()
    string(APPEND text "${line}\n")
  endif()
endforeach()
if(part EQUAL 0)
  set(scripts ${SCRIPT})
else()
  file(WRITE ${DATA_DIR}/part${part}.script "${text}")
  list(APPEND parts ${part})
  set(scripts "")
  foreach(p IN LISTS parts)
    list(APPEND scripts ${DATA_DIR}/part${p}.script)
  endforeach()
endif()
foreach(script IN LISTS scripts)
  set(expected 0)
  file(STRINGS ${script} declared REGEX "^# exit code: [0-9]+$")
  if(declared)
    list(GET declared 0 declared)
    string(REGEX REPLACE "^# exit code: " "" expected "${declared}")
  endif()
  # A line "# flags: ..." adds command-line flags to that part (for example --offline).
  set(flags "")
  file(STRINGS ${script} flagLines REGEX "^# flags: .+$")
  if(flagLines)
    list(GET flagLines 0 flagLine)
    string(REGEX REPLACE "^# flags: " "" flagLine "${flagLine}")
    separate_arguments(flags UNIX_COMMAND "${flagLine}")
  endif()
  execute_process(
    COMMAND ${BINARY} --headless --seed 1 --data-dir ${DATA_DIR}/data ${flags} --script ${script}
    WORKING_DIRECTORY ${DATA_DIR}
    RESULT_VARIABLE result)
  if(NOT result EQUAL expected)
    message(FATAL_ERROR "script ${script} ended with exit code ${result}, expected ${expected}")
  endif()
endforeach()

