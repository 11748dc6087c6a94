# The licence texts that THIRD_PARTY_NOTICES refers to: installed to share/doc/tembrel/licenses
# (cmake/TembrelInstall.cmake) and compiled into the settings window (src/settings), which shows
# them. Barlow's licence lies with the font, resources/fonts/OFL.txt.
set(TEMBREL_LICENCE_FILES
    "${PROJECT_SOURCE_DIR}/resources/licenses/GPL-3.0.txt" "${PROJECT_SOURCE_DIR}/resources/licenses/ICU.txt"
    "${PROJECT_SOURCE_DIR}/resources/licenses/LGPL-3.0.txt" "${PROJECT_SOURCE_DIR}/resources/licenses/Lucide-ISC.txt"
    "${PROJECT_SOURCE_DIR}/resources/licenses/MPL-2.0.txt" "${PROJECT_SOURCE_DIR}/resources/licenses/holiday-cn-MIT.txt"
    "${PROJECT_SOURCE_DIR}/resources/licenses/libxcb-MIT.txt")
