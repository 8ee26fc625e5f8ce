# Warnings for our own targets; sanitizers for the whole build when asked.
add_library(instalador_warnings INTERFACE)
if(MSVC)
  # The sources are UTF-8 (Portuguese texts); cl reads them as the system code page otherwise.
  target_compile_options(instalador_warnings INTERFACE /W4 /permissive- /utf-8)
else()
  target_compile_options(instalador_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wcast-align -Woverloaded-virtual
    -Wno-gnu-zero-variadic-macro-arguments)
endif()

if(INSTALADOR_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a process with AddressSanitizer, hence a build of its own.
if(INSTALADOR_TSAN)
  if(INSTALADOR_SANITIZE)
    message(FATAL_ERROR "INSTALADOR_TSAN and INSTALADOR_SANITIZE exclude each other: use two builds.")
  endif()
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
endif()
