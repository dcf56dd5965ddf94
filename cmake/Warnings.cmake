# Every target of the project links zotel_warnings to get the same warning set.
add_library(zotel_warnings INTERFACE)
target_compile_options(zotel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wconversion -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
if(ZOTEL_WERROR)
  target_compile_options(zotel_warnings INTERFACE -Werror)
endif()

# zotel_add_test(NAME SOURCES... LIBS ...): one GoogleTest executable registered with ctest.
function(zotel_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main zotel_warnings)
  target_compile_definitions(${name} PRIVATE ZOTEL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
