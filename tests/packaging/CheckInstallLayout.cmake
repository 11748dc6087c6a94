# Installs the build into PREFIX, checks that every file a desktop expects is there, and that the
# installed program finds its private modules (in MODULE_DIR under PREFIX) from its own folder.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}" RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
    bin/tembrel
    ${MODULE_DIR}/tray.so
    ${MODULE_DIR}/online.so
    ${MODULE_DIR}/ics.so
    ${MODULE_DIR}/agenda.so
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/doc/tembrel/LICENSE
    share/doc/tembrel/THIRD_PARTY_NOTICES)
foreach(licence GPL-3.0 LGPL-3.0 MPL-2.0 ICU libxcb-MIT Barlow-OFL-1.1 Lucide-ISC holiday-cn-MIT)
  list(APPEND expected share/doc/tembrel/licenses/${licence}.txt)
endforeach()
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
endforeach()
# Every library the program and its modules link is the system's runtime, comes with Qt, or is
# credited in THIRD_PARTY_NOTICES (whose sections the About pane's credits are held to).
file(READ "${PREFIX}/share/doc/tembrel/THIRD_PARTY_NOTICES" notices)
set(runtime "^(libc|libm|libstdc\\+\\+|libgcc_s|ld-linux-x86-64|libasan|libubsan|libtsan)\\.so")
# Qt's own link interface brings the GL dispatch libraries with Qt GUI.
set(withQt "^(libGLX|libOpenGL)\\.so")
file(GLOB modules RELATIVE "${PREFIX}" "${PREFIX}/${MODULE_DIR}/*.so")
foreach(binary bin/tembrel ${modules})
  execute_process(COMMAND readelf -d "${PREFIX}/${binary}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf failed on ${binary}")
  endif()
  string(REGEX MATCHALL "Shared library: \\[[^]]+\\]" libraries "${dynamic}")
  foreach(entry IN LISTS libraries)
    string(REGEX REPLACE "Shared library: \\[([^]]+)\\]" "\\1" library "${entry}")
    if(library MATCHES "${runtime}" OR library MATCHES "${withQt}")
      continue()
    elseif(library MATCHES "^libQt6")
      set(credit "Qt 6")
    elseif(library MATCHES "^libicu")
      set(credit "ICU")
    elseif(library MATCHES "^libxcb")
      set(credit "libxcb")
    elseif(library MATCHES "^libical")
      set(credit "libical")
    else()
      message(FATAL_ERROR "${binary} links ${library}, which THIRD_PARTY_NOTICES and the About pane do not credit")
    endif()
    string(FIND "${notices}" "\n${credit}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${binary} links ${library}, but THIRD_PARTY_NOTICES has no section \"${credit}\"")
    endif()
  endforeach()
endforeach()

# Without a display the program loads the tray module, which sends it back to the terminal with
# this month; its holidays are cached fresh in a home of its own, so that it downloads nothing.
set(home "${PREFIX}-home")
file(REMOVE_RECURSE "${home}")
string(TIMESTAMP year "%Y" UTC)
foreach(offset 0 1 2)
  math(EXPR cached "${year} + ${offset}")
  file(WRITE "${home}/cache/tembrel/holiday-${cached}.json" "{\"year\":${cached},\"days\":[]}")
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY --unset=QT_QPA_PLATFORM
                        "HOME=${home}" "XDG_CACHE_HOME=${home}/cache" "XDG_CONFIG_HOME=${home}/config"
                        "${PREFIX}/bin/tembrel" RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT err MATCHES "没有桌面会话")
  message(FATAL_ERROR "the installed program did not load its tray module (${status}): ${err}")
endif()
# The online module answers an update check, here one that fails at once.
execute_process(COMMAND "${PREFIX}/bin/tembrel" update-check --feed http://127.0.0.1:9/appcast.xml
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 1 OR NOT out MATCHES "^检查失败")
  message(FATAL_ERROR "the installed program did not load its online module (${status}): ${out}${err}")
endif()
# The ics module writes the anniversaries' calendar, here of an empty list.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "HOME=${home}" "XDG_DATA_HOME=${home}/data"
                        "${PREFIX}/bin/tembrel" anniversaries export --ics --years 1
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out MATCHES "^BEGIN:VCALENDAR")
  message(FATAL_ERROR "the installed program did not load its ics module (${status}): ${out}${err}")
endif()
# The agenda module reads the list of calendar subscriptions, here an empty one.
execute_process(COMMAND ${CMAKE_COMMAND} -E env "HOME=${home}" "XDG_CONFIG_HOME=${home}/config"
                        "XDG_CACHE_HOME=${home}/cache" "${PREFIX}/bin/tembrel" calendars list
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT out STREQUAL "")
  message(FATAL_ERROR "the installed program did not load its agenda module (${status}): ${out}${err}")
endif()
message(STATUS "installed layout complete")
