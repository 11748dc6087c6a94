# tembrel_add_layer(<name> [EXCLUDE regex...] [DEPS target...])
# One static library per source folder; sources are picked up from the folder so that
# adding a file needs no CMake edit. EXCLUDE takes paths relative to the folder (regexes).
function(tembrel_add_layer name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/${pattern}")
  endforeach()
  set(target tembrel_${name})
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(cpp_sources)
    add_library(${target} STATIC ${sources})
    # Moc must rescan when files come or go, but with Ninja CMake 3.25 reruns it only when a known
    # input changes; dropping its timestamp when the file list changed forces the rescan.
    set(list_file "${CMAKE_CURRENT_BINARY_DIR}/${target}_sources.txt")
    set(previous "")
    if(EXISTS "${list_file}")
      file(READ "${list_file}" previous)
    endif()
    if(NOT previous STREQUAL "${sources}")
      file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
      file(WRITE "${list_file}" "${sources}")
    endif()
    target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} PUBLIC tembrel_compile_options ${ARG_DEPS})
    tembrel_precompile_qt_headers(${target} ${ARG_DEPS})
  else()
    # A layer that has no code yet still links, so dependants need no special case.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${target} INTERFACE tembrel_compile_options ${ARG_DEPS})
  endif()
endfunction()

# The Qt headers every file of a layer parses, compiled once per library: the layers are many
# small files, and parsing Qt dominates their build time. Only what the layer links is included.
function(tembrel_precompile_qt_headers target)
  set(headers <QObject> <QString> <QStringList> <QList> <QHash> <QDate> <QDateTime> <QVariant> <memory> <optional>
              <vector> <functional>)
  if("Qt6::Gui" IN_LIST ARGN OR "Qt6::Widgets" IN_LIST ARGN)
    list(APPEND headers <QColor> <QImage> <QPainter> <QPainterPath> <QPixmap> <QFont>)
  endif()
  if("Qt6::Widgets" IN_LIST ARGN)
    list(APPEND headers <QWidget>)
  endif()
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()
