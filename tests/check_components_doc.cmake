# Fails when docs/components.md differs from what `validate --describe` writes from the type
# registry: a field, default or method changed without the reference following.
execute_process(COMMAND ${VALIDATE} --describe OUTPUT_FILE ${GENERATED} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "validate --describe failed (${rc})")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${GENERATED} ${COMMITTED}
  RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "${COMMITTED} is out of date; regenerate it with\n"
    "  validate --describe > docs/components.md\n(the freshly written one is ${GENERATED})")
endif()
