# Compiler warnings for the project's own code: an interface target that every
# product target links. WARNINGS_AS_ERRORS (on in CI) makes any of them fail the build.
option(WARNINGS_AS_ERRORS "Treat compiler warnings in the project's own code as errors" OFF)

add_library(project_warnings INTERFACE)
if(MSVC)
  target_compile_options(project_warnings INTERFACE /W4 $<$<BOOL:${WARNINGS_AS_ERRORS}>:/WX>)
else()
  target_compile_options(project_warnings INTERFACE
    -Wall -Wextra -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast
    $<$<BOOL:${WARNINGS_AS_ERRORS}>:-Werror>)
endif()
