# The fuzz build: every object is compiled with libFuzzer's coverage hooks and checked by
# AddressSanitizer and UndefinedBehaviorSanitizer; only the targets of tests/fuzz link
# libFuzzer's own main (-fsanitize=fuzzer there). libFuzzer exists for clang only.
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(FATAL_ERROR "INSTALADOR_FUZZ needs clang (configure with the fuzz preset)")
endif()
# -O1: a fuzzer spends its time running the code, so some optimisation pays; the Debug
# configuration keeps Q_ASSERT and the assertions of our own code active.
add_compile_options(-O1 -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                    -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)
