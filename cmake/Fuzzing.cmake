# The libFuzzer build (PROJECT_FUZZ=ON, set up by scripts/fuzz): clang with
# AddressSanitizer and UndefinedBehaviorSanitizer on all of the project's
# code, coverage for the fuzzer, and any undefined behaviour fatal.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "PROJECT_FUZZ needs clang++ with libFuzzer; scripts/fuzz sets it up")
endif()
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)

# Declares the fuzz target <name>_fuzz from fuzz/<name>_fuzz.cpp; its seed
# inputs are in fuzz/corpus/<name>/.
function(fuzz_target name)
  cmake_parse_arguments(ARG "" "" "LIBRARIES" ${ARGN})
  add_executable(${name}_fuzz ${name}_fuzz.cpp)
  project_warnings(${name}_fuzz)
  target_include_directories(${name}_fuzz PRIVATE "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name}_fuzz PRIVATE fuzz_support ${ARG_LIBRARIES})
  target_link_options(${name}_fuzz PRIVATE -fsanitize=fuzzer)
endfunction()
