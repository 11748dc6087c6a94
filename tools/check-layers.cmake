# Fails when code of a layer includes a header of a layer that the layer table does not let it use,
# and when a view (src/<layer>/views) includes a header of its own layer outside views: views ask
# the rest of their layer through signals.
# Usage: cmake -DSOURCE_DIR=<repository> -DTABLE=<build>/layers.txt -P tools/check-layers.cmake
# The table is written at configure time from the declarations in src/CMakeLists.txt.
cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR OR NOT TABLE)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<repository> -DTABLE=<layers.txt> -P check-layers.cmake")
endif()

file(STRINGS "${TABLE}" rows)
set(layers "")
foreach(row IN LISTS rows)
  string(REGEX MATCH "^([a-z]+):(.*)$" _ "${row}")
  set(layer "${CMAKE_MATCH_1}")
  string(STRIP "${CMAKE_MATCH_2}" uses)
  separate_arguments(uses)
  list(APPEND layers ${layer})
  set(uses_${layer} ${uses})
endforeach()

set(faults 0)
# Every folder of src/ is a declared layer, so no code escapes the table.
file(GLOB folders LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}/src" "${SOURCE_DIR}/src/*")
foreach(folder IN LISTS folders)
  if(IS_DIRECTORY "${SOURCE_DIR}/src/${folder}" AND NOT folder IN_LIST layers)
    message(SEND_ERROR "src/${folder} is not a layer of src/CMakeLists.txt")
    math(EXPR faults "${faults} + 1")
  endif()
endforeach()
foreach(layer IN LISTS layers)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/src/${layer}/*.h" "${SOURCE_DIR}/src/${layer}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z]+/")
    foreach(line IN LISTS includes)
      string(REGEX MATCH "\"([a-z]+)/([^\"]*)\"" _ "${line}")
      set(target "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      if(target STREQUAL layer AND file MATCHES "^src/${layer}/views/" AND NOT header MATCHES "^views/")
        string(STRIP "${line}" line)
        message(SEND_ERROR "${file}: ${line}: a view includes only views of ${layer}; "
                           "it asks the rest of its layer through signals")
        math(EXPR faults "${faults} + 1")
        continue()
      endif()
      if(target STREQUAL layer OR NOT target IN_LIST layers)
        continue()
      endif()
      if(NOT target IN_LIST uses_${layer})
        string(STRIP "${line}" line)
        message(SEND_ERROR "${file}: ${line}: layer ${layer} may not include ${target} "
                           "(it uses: ${uses_${layer}}; see src/CMakeLists.txt)")
        math(EXPR faults "${faults} + 1")
      endif()
    endforeach()
  endforeach()
endforeach()

list(LENGTH layers count)
if(faults)
  message(FATAL_ERROR "${faults} include(s) cross the layer table")
endif()
message(STATUS "Layer table kept by every include of ${count} layers")
