# tembrel_declare_layer(<name> [<lower layer>...])
# Names a layer of src/ and the lower layers its code may include and links. src/CMakeLists.txt
# declares them all in one table; tools/check-layers.cmake reads the same table back.
function(tembrel_declare_layer name)
  set_property(GLOBAL APPEND PROPERTY TEMBREL_LAYERS ${name})
  set_property(GLOBAL PROPERTY TEMBREL_LAYER_USES_${name} ${ARGN})
endfunction()

# tembrel_add_layer(<name> SOURCES file... [LIBS target...])
# The static library of a declared layer, from the files listed in its folder; it links the
# layers the table gives it and the outside libraries in LIBS.
function(tembrel_add_layer name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  get_property(declared GLOBAL PROPERTY TEMBREL_LAYERS)
  if(NOT name IN_LIST declared)
    message(FATAL_ERROR "Layer ${name} is not declared in src/CMakeLists.txt")
  endif()
  get_property(uses GLOBAL PROPERTY TEMBREL_LAYER_USES_${name})
  list(TRANSFORM uses PREPEND tembrel_)
  set(target tembrel_${name})
  add_library(${target} STATIC ${ARG_SOURCES})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${target} PUBLIC tembrel_compile_options ${uses} ${ARG_LIBS})
  tembrel_precompile_qt_headers(${target} ${ARG_LIBS})
endfunction()

# Writes the layer table for tools/check-layers.cmake: one line per layer, "name: lower layers".
function(tembrel_write_layer_table file)
  get_property(declared GLOBAL PROPERTY TEMBREL_LAYERS)
  set(text "")
  foreach(layer IN LISTS declared)
    get_property(uses GLOBAL PROPERTY TEMBREL_LAYER_USES_${layer})
    list(JOIN uses " " joined)
    string(APPEND text "${layer}: ${joined}\n")
  endforeach()
  file(GENERATE OUTPUT "${file}" CONTENT "${text}")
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
