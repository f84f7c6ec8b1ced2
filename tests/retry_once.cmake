# Runs the test program BIN; when it fails, says so and runs it once more. Only for a test with a known
# flake that is not mended yet: the second run decides.
execute_process(COMMAND ${BIN} RESULT_VARIABLE first)
if(NOT first EQUAL 0)
  message(WARNING "${BIN} failed (${first}); running it once more")
  execute_process(COMMAND ${BIN} RESULT_VARIABLE second)
  if(NOT second EQUAL 0)
    message(FATAL_ERROR "${BIN} failed twice (${second})")
  endif()
endif()
