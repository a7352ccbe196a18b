# Read by ctest in a tree built with SANITIZE=ON, before any test runs: every
# test gets leak detection, with the system libraries' own leaks suppressed
# (lsan.supp beside this file), and undefined behaviour stops it with a stack.
# Options already in the environment come after these, so they win.
function(prepend_sanitizer_options variable options)
  if(NOT "$ENV{${variable}}" STREQUAL "")
    string(APPEND options ":$ENV{${variable}}")
  endif()
  set(ENV{${variable}} "${options}")
endfunction()

prepend_sanitizer_options(ASAN_OPTIONS "detect_leaks=1")
prepend_sanitizer_options(LSAN_OPTIONS
                          "suppressions='${CMAKE_CURRENT_LIST_DIR}/lsan.supp':print_suppressions=0")
prepend_sanitizer_options(UBSAN_OPTIONS "halt_on_error=1:print_stacktrace=1")
