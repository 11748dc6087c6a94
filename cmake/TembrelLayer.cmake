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

# A module exports its entry point (a C function named tembrel_...) and nothing else.
file(WRITE "${PROJECT_BINARY_DIR}/tembrel-module.map" "{ global: tembrel_*; local: *; };\n")

# The program's private modules live in lib/tembrel beside bin/, where the executable finds them
# from its own folder: the same in the build tree as after installation.
file(RELATIVE_PATH TEMBREL_MODULE_DIR_FROM_BIN "${CMAKE_INSTALL_FULL_BINDIR}" "${CMAKE_INSTALL_FULL_LIBDIR}/tembrel")
set(TEMBREL_MODULE_INSTALL_DIR "${CMAKE_INSTALL_LIBDIR}/tembrel")
cmake_path(ABSOLUTE_PATH TEMBREL_MODULE_DIR_FROM_BIN BASE_DIRECTORY "${PROJECT_BINARY_DIR}/bin" NORMALIZE
           OUTPUT_VARIABLE TEMBREL_MODULE_BUILD_DIR)

# tembrel_add_module(<name> SOURCES file... LIBS target...)
# A private module of the program, <name>.so in TEMBREL_MODULE_BUILD_DIR (installed to
# TEMBREL_MODULE_INSTALL_DIR), which the executable loads only when it needs it
# (src/cli/PrivateModule.h). It holds its own copy of the layers in LIBS and exports only its entry
# point, an extern "C" function tembrel_... of its SOURCES.
function(tembrel_add_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  set(target tembrel_${name}_module)
  add_library(${target} MODULE ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS})
  # The layers' symbols stay inside: nothing to bind at load time, nothing to clash with the
  # executable's own copy; and every symbol is resolved when the module is linked, not when loaded.
  target_link_options(${target} PRIVATE "LINKER:--version-script=${PROJECT_BINARY_DIR}/tembrel-module.map"
                      LINKER:--no-undefined)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name} PREFIX "" LINK_DEPENDS "${PROJECT_BINARY_DIR}/tembrel-module.map"
                                             LIBRARY_OUTPUT_DIRECTORY "${TEMBREL_MODULE_BUILD_DIR}")
  install(TARGETS ${target} LIBRARY DESTINATION "${TEMBREL_MODULE_INSTALL_DIR}"
          PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
  set_property(GLOBAL APPEND PROPERTY TEMBREL_MODULES ${target})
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
