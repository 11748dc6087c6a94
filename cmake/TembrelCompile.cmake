# Warnings and sanitizers shared by every target of the project.
add_library(tembrel_compile_options INTERFACE)
target_compile_options(tembrel_compile_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                                         -Wold-style-cast -Woverloaded-virtual)
if(TEMBREL_WERROR)
  target_compile_options(tembrel_compile_options INTERFACE -Werror)
endif()
target_compile_definitions(tembrel_compile_options INTERFACE QT_NO_KEYWORDS
                                                             QT_DISABLE_DEPRECATED_UP_TO=0x060000)

if(TEMBREL_SANITIZE)
  list(JOIN TEMBREL_SANITIZE "," _tembrel_san)
  target_compile_options(tembrel_compile_options INTERFACE -fsanitize=${_tembrel_san} -fno-omit-frame-pointer
                                                           -fno-sanitize-recover=all)
  target_link_options(tembrel_compile_options INTERFACE -fsanitize=${_tembrel_san})
endif()
