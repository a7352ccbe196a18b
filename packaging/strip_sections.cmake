# Run by CPack on its staging tree before packing (CPACK_PRE_BUILD_SCRIPTS):
# removes the compiler's .comment and .note sections from the programs, as
# Debian's dh_strip does; CPack's own strip keeps them and lintian reports them.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PROGRAMS_DIR}/*")
if(NOT programs)
  message(FATAL_ERROR "no programs in ${CPACK_TEMPORARY_DIRECTORY}/${CPACK_PROGRAMS_DIR}")
endif()
foreach(program ${programs})
  execute_process(COMMAND ${CPACK_STRIP} --remove-section=.comment --remove-section=.note ${program}
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
