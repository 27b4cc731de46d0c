# Runs the balance lab on the fixed run of the expectation and compares its summary with it.
# -DSIM=oxygrove_sim -DEXPECTED=the committed summary -DOUT=a scratch folder
# The run's arguments are the first line of the expectation ("# oxygrove_sim ARGS").
file(STRINGS ${EXPECTED} first LIMIT_COUNT 1)
string(REGEX REPLACE "^# oxygrove_sim " "" arguments "${first}")
separate_arguments(arguments UNIX_COMMAND "${arguments}")
file(REMOVE_RECURSE ${OUT})
execute_process(COMMAND ${SIM} ${arguments} --out ${OUT} RESULT_VARIABLE code OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "oxygrove_sim failed (${code}):\n${output}${errors}")
endif()
file(READ ${OUT}/summary.txt actual)
file(READ ${EXPECTED} expected)
# Without its first line, the run's arguments.
string(FIND "${expected}" "\n" firstEnd)
math(EXPR bodyStart "${firstEnd} + 1")
string(SUBSTRING "${expected}" ${bodyStart} -1 expected)
if(NOT actual STREQUAL expected)
  message(FATAL_ERROR "The balance of the shipped configuration moved.\n"
    "expected (${EXPECTED}):\n${expected}\nfound (${OUT}/summary.txt):\n${actual}\n"
    "If the change is meant, update the expectation: tools/update-balance-expectation.sh")
endif()
message(STATUS "The balance summary matches ${EXPECTED}")
