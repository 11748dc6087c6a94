# Warnings, hardening and sanitizers shared by every target of the project.
add_library(tembrel_compile_options INTERFACE)
target_compile_options(tembrel_compile_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                         -Wold-style-cast -Woverloaded-virtual)
if(TEMBREL_WERROR)
  target_compile_options(tembrel_compile_options INTERFACE -Werror)
endif()
target_compile_definitions(tembrel_compile_options INTERFACE QT_NO_KEYWORDS
                                                             QT_DISABLE_DEPRECATED_UP_TO=0x060000)

# Release builds are hardened: stack protector, checked libc calls, a position-independent
# executable and read-only relocations bound at start (scripts/check-package.sh checks the
# program). Sanitizer builds go without: their own checks replace these, and the checked libc
# calls bypass their interceptors.
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
include(CheckPIESupported)
check_pie_supported()
if(NOT TEMBREL_SANITIZE)
  set(_tembrel_release "$<CONFIG:Release,RelWithDebInfo,MinSizeRel>")
  # A compiler that fortifies on its own may pick another level; -U keeps the one asked for here.
  target_compile_options(tembrel_compile_options INTERFACE
                         "$<${_tembrel_release}:-fstack-protector-strong;-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  target_link_options(tembrel_compile_options INTERFACE "$<${_tembrel_release}:LINKER:-z,relro,-z,now>")
endif()

if(TEMBREL_SANITIZE)
  list(JOIN TEMBREL_SANITIZE "," _tembrel_san)
  target_compile_options(tembrel_compile_options INTERFACE -fsanitize=${_tembrel_san} -fno-omit-frame-pointer
                                                           -fno-sanitize-recover=all)
  target_link_options(tembrel_compile_options INTERFACE -fsanitize=${_tembrel_san})
  # Line tables are all the reports need; full debug info in a hundred statically linked tests
  # costs gigabytes of disk per build.
  target_compile_options(tembrel_compile_options INTERFACE -g1)
endif()
