# Installation into the standard XDG places and the Debian package (GNUInstallDirs: top level).

set(TEMBREL_APP_ID "com.tembrel.Tembrel")
include(cmake/TembrelLicences.cmake)
set(TEMBREL_HOMEPAGE_URL "https://tembrel.invalid" CACHE STRING "Project homepage named in the AppStream metadata")

configure_file("${PROJECT_SOURCE_DIR}/resources/linux/${TEMBREL_APP_ID}.metainfo.xml.in"
               "${PROJECT_BINARY_DIR}/${TEMBREL_APP_ID}.metainfo.xml" @ONLY)

install(FILES "${PROJECT_SOURCE_DIR}/resources/linux/${TEMBREL_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_BINARY_DIR}/${TEMBREL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/tembrel.svg"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps" RENAME "${TEMBREL_APP_ID}.svg")
foreach(size 16 22 24 32 48 64 128 256 512)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/icons/png/${size}/tembrel.png"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps" RENAME "${TEMBREL_APP_ID}.png")
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/THIRD_PARTY_NOTICES"
        DESTINATION "${CMAKE_INSTALL_DOCDIR}")
# The licence texts THIRD_PARTY_NOTICES refers to (the About pane shows them compiled in).
install(FILES ${TEMBREL_LICENCE_FILES} DESTINATION "${CMAKE_INSTALL_DOCDIR}/licenses")
install(FILES "${PROJECT_SOURCE_DIR}/resources/fonts/OFL.txt" DESTINATION "${CMAKE_INSTALL_DOCDIR}/licenses"
        RENAME "Barlow-OFL-1.1.txt")

set(CPACK_PACKAGE_NAME "tembrel")
set(CPACK_PACKAGE_VENDOR "The tembrel developers")
set(CPACK_PACKAGE_CONTACT "The tembrel developers <maintainers@tembrel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tray calendar with Chinese lunar dates, solar terms and holidays")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "utils")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TEMBREL_HOMEPAGE_URL}")
# The Qt 6 runtime libraries come from the binary's own links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk")
include(CPack)
