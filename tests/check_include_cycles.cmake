# The include cycle check on a fixture of two folders that include each other, with one of the
# two arrows listed: it must fail and name the other arrow alone.
execute_process(COMMAND ${PYTHON} ${TOOL} --src ${FIXTURE}/src --check ${FIXTURE}/architecture.md
  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 1)
  message(FATAL_ERROR "the check exited with ${result}, not 1:\n${output}${errors}")
endif()
string(FIND "${output}" "second → first (second/Second.h)" unlisted)
string(FIND "${output}" "first → second (first/First.h)" listed)
if(unlisted EQUAL -1 OR NOT listed EQUAL -1)
  message(FATAL_ERROR "the check must name the unlisted arrow and only that one:\n${output}")
endif()
