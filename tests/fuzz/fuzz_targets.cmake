# libFuzzer targets, built with -DPILECAP_FUZZ=ON and clang into one build
# folder (the engine is compiled once, in pilecap_static); target "fuzz"
# builds them all. scripts/fuzz.sh builds and runs them.
set(PILECAP_FUZZ_TARGETS input_fuzz record_fuzz plate_fuzz)
set(PILECAP_FUZZ_DIR ${PROJECT_SOURCE_DIR}/tests/fuzz)
add_custom_target(fuzz)
# The harness helpers and the host's file handling the targets share,
# compiled once for all of them.
add_library(pilecap_fuzz_support OBJECT ${PILECAP_FUZZ_DIR}/fuzz_support.cpp
            ${PROJECT_SOURCE_DIR}/src/host/run_files.cpp ${PROJECT_SOURCE_DIR}/src/host/bounded_read.cpp
            ${PROJECT_SOURCE_DIR}/src/host/own_files.cpp)
target_link_libraries(pilecap_fuzz_support PUBLIC pilecap_static)
target_include_directories(pilecap_fuzz_support PUBLIC ${PROJECT_SOURCE_DIR}/tests)
foreach(t ${PILECAP_FUZZ_TARGETS})
  add_executable(${t} ${PILECAP_FUZZ_DIR}/${t}.cpp)
  target_link_libraries(${t} PRIVATE pilecap_fuzz_support pilecap_static)
  target_link_options(${t} PRIVATE -fsanitize=fuzzer)
  add_dependencies(fuzz ${t})
endforeach()
