# Warnings for our own targets; sanitizers for the whole build when asked.
add_library(instalador_warnings INTERFACE)
target_compile_options(instalador_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
  -Wno-gnu-zero-variadic-macro-arguments)

if(INSTALADOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
