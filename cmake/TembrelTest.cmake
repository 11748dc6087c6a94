# Every test runs through tests/support/run-isolated.sh, in a throw-away home of its own, in a
# machine setting unlike China's (New York zone, US English), offscreen.
set(TEMBREL_SHARED_DATA_DIR "${PROJECT_SOURCE_DIR}/tests/data" CACHE PATH "Reference data for the tests")
set(TEMBREL_TEST_RUNNER sh "${PROJECT_SOURCE_DIR}/tests/support/run-isolated.sh")
# Leaks inside third-party libraries that the tests cannot avoid; the file says which and why.
set(TEMBREL_TEST_ENVIRONMENT
    "TZ=America/New_York" "LANG=en_US.UTF-8" "LANGUAGE=en_US" "QT_QPA_PLATFORM=offscreen"
    "TEMBREL_SHARED_DATA=${TEMBREL_SHARED_DATA_DIR}" "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp")

# tembrel_add_command_test(<TestName> COMMAND command... [LABELS label...] [TIMEOUT seconds])
# A test that is a command (a script, a program of the system) run like every other test.
function(tembrel_add_command_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "COMMAND;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  add_test(NAME ${name} COMMAND ${TEMBREL_TEST_RUNNER} ${ARG_COMMAND})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
                                          ENVIRONMENT "${TEMBREL_TEST_ENVIRONMENT}")
endfunction()

# tembrel_add_test(<TestName> LIBS target... [SOURCES file...] [LABELS label...] [TIMEOUT seconds])
# One Qt Test executable per unit.
function(tembrel_add_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LIBS;SOURCES;LABELS" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES "${name}.cpp")
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tembrel_testsupport ${ARG_LIBS} Qt6::Test)
  tembrel_add_command_test(${name} COMMAND $<TARGET_FILE:${name}> LABELS ${ARG_LABELS} TIMEOUT ${ARG_TIMEOUT})
  get_property(tests DIRECTORY PROPERTY TEMBREL_QT_TESTS)
  if(NOT tests)
    cmake_language(DEFER CALL tembrel_share_test_headers)
  endif()
  set_property(DIRECTORY APPEND PROPERTY TEMBREL_QT_TESTS ${name})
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

# Each test is one file, and parsing the Qt Test headers (with Qt's GUI and widget parts where a
# test links them) is about half its build time. Once the folder's CMakeLists.txt is done, the
# tests of the folder built with the same libraries, definitions and options share one
# precompiled header, made with the first (the compiler takes a header only where all of these
# agree). A header for one test alone would save nothing and cost its size on disk.
function(tembrel_share_test_headers)
  get_property(tests DIRECTORY PROPERTY TEMBREL_QT_TESTS)
  set(keys "")
  foreach(name IN LISTS tests)
    set(settings "")
    foreach(property IN ITEMS LINK_LIBRARIES COMPILE_DEFINITIONS COMPILE_OPTIONS)
      get_target_property(values ${name} ${property})
      list(SORT values)
      list(APPEND settings "${property}=${values}")
    endforeach()
    string(MD5 key "${settings}")
    list(APPEND keys ${key})
    list(APPEND group_${key} ${name})
  endforeach()
  list(REMOVE_DUPLICATES keys)
  foreach(key IN LISTS keys)
    list(LENGTH group_${key} size)
    if(size LESS 2)
      continue()
    endif()
    list(POP_FRONT group_${key} first)
    target_precompile_headers(${first} PRIVATE <QTest> <QSignalSpy> <memory> <optional> <vector> <functional>)
    foreach(name IN LISTS group_${key})
      target_precompile_headers(${name} REUSE_FROM ${first})
    endforeach()
  endforeach()
endfunction()
