# tembrel_add_test(<TestName> LIBS target... [SOURCES file...] [LABELS label...] [TIMEOUT seconds])
# One Qt Test executable per unit. Every test runs in a machine setting unlike China's
# (New York zone, US English) with its own throw-away HOME and XDG folders, offscreen.
set(TEMBREL_SHARED_DATA_DIR "${PROJECT_SOURCE_DIR}/tests/data" CACHE PATH "Reference data for the tests")

function(tembrel_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;SOURCES;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES "${name}.cpp")
  endif()
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tembrel_testsupport ${ARG_LIBS} Qt6::Test)
  set(home "${PROJECT_BINARY_DIR}/test-home/${name}")
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    LABELS "${ARG_LABELS}"
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "TZ=America/New_York;LANG=en_US.UTF-8;LANGUAGE=en_US;HOME=${home};XDG_CACHE_HOME=${home}/cache;XDG_CONFIG_HOME=${home}/config;XDG_STATE_HOME=${home}/state;XDG_DATA_HOME=${home}/data;QT_QPA_PLATFORM=offscreen;TEMBREL_SHARED_DATA=${TEMBREL_SHARED_DATA_DIR};TEMBREL_TEST_HOME=${home}")
endfunction()

# tembrel_add_tests(LIBS target... TESTS name...)
# One test per listed name, each built from <name>.cpp of the calling folder. Tests needing more
# sources call tembrel_add_test themselves. Labels (for example "threads") are added afterwards
# with set_property(TEST <name> APPEND PROPERTY LABELS threads).
function(tembrel_add_tests)
  cmake_parse_arguments(ARG "" "" "LIBS;TESTS" ${ARGN})
  foreach(name IN LISTS ARG_TESTS)
    tembrel_add_test(${name} LIBS ${ARG_LIBS})
  endforeach()
endfunction()
