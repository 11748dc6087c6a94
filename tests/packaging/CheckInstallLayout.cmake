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
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/icons/hicolor/scalable/apps/${APP_ID}.svg
    share/doc/tembrel/LICENSE
    share/doc/tembrel/THIRD_PARTY_NOTICES)
foreach(size 16 22 24 32 48 64 128 256 512)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()

foreach(path IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${path}")
    message(FATAL_ERROR "missing after install: ${path}")
  endif()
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
message(STATUS "installed layout complete")
