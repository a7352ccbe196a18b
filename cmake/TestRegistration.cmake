# Registering test programs so that they also run for a Windows build made
# here and run under Wine (CMAKE_CROSSCOMPILING_EMULATOR). Wine takes about a
# second to start a program, so a GoogleTest program is one ctest test there
# instead of one per case; and Wine loses what a program writes to a pipe, so a
# Qt Test program writes its report to a file that the runner prints.
include(GoogleTest)

# add_gtest_program(target TEST_PREFIX prefix [PROPERTIES ...]): the prefix
# names the layer (calc., cli.), so that ctest -R finds a layer's tests.
function(add_gtest_program target)
  cmake_parse_arguments(ARG "" "TEST_PREFIX" "PROPERTIES" ${ARGN})
  if(NOT ARG_TEST_PREFIX)
    message(FATAL_ERROR "add_gtest_program(${target}): TEST_PREFIX names the layer")
  endif()
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${ARG_TEST_PREFIX}${target} COMMAND ${target})
    if(ARG_PROPERTIES)
      set_tests_properties(${ARG_TEST_PREFIX}${target} PROPERTIES ${ARG_PROPERTIES})
    endif()
  else()
    gtest_discover_tests(${target} NO_PRETTY_VALUES TEST_PREFIX "${ARG_TEST_PREFIX}"
                         PROPERTIES ${ARG_PROPERTIES})
  endif()
endfunction()

# add_qt_test(name target [ARGUMENTS ...]): a Qt Test program, with arguments.
function(add_qt_test name target)
  cmake_parse_arguments(ARG "" "" "ARGUMENTS" ${ARGN})
  if(CMAKE_CROSSCOMPILING AND CMAKE_CROSSCOMPILING_EMULATOR)
    add_test(NAME ${name}
             COMMAND ${CMAKE_COMMAND} "-DEMULATOR=${CMAKE_CROSSCOMPILING_EMULATOR}"
                     -DPROGRAM=$<TARGET_FILE:${target}> "-DARGUMENTS=${ARG_ARGUMENTS}"
                     -DREPORT=${CMAKE_CURRENT_BINARY_DIR}/${name}.report.txt
                     -P ${PROJECT_SOURCE_DIR}/cmake/RunQtTestUnderEmulator.cmake)
  else()
    add_test(NAME ${name} COMMAND ${target} ${ARG_ARGUMENTS})
  endif()
endfunction()
