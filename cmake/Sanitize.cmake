# The sanitizer build: everything built again with AddressSanitizer and UndefinedBehaviorSanitizer, and with the
# coverage the fuzzers steer by, so the suite and the fuzzers share one build. libFuzzer comes with clang only.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "PLINKIT_SANITIZE needs clang (configure with -DCMAKE_CXX_COMPILER=clang++)")
endif()
add_compile_options(-fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
# RapidJSON 1.1.0 declares its member iterators' comparisons in a form C++20 finds ambiguous, which clang reports at
# every comparison of ours.
add_compile_options(-Wno-ambiguous-reversed-operator)
