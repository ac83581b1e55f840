# The host programs: tests, benchmarks and fuzzers, each with the whole product on the sandbox.

add_folder_library(sandbox sandbox)
add_folder_library(test_support tests/support EXCLUDE "/tests/support/main\\.cpp$")
# The update files of the tests are packed as the firmware's build packs them.
target_link_libraries(test_support PUBLIC lzma)
set_source_files_properties(tests/support/paths.cpp PROPERTIES COMPILE_DEFINITIONS
  "SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\";BUILD_DIR=\"${PROJECT_BINARY_DIR}\"")

function(add_sandbox_program name)
  add_executable(${name} ${ARGN})
  use_project_options(${name})
  target_link_libraries(${name} PRIVATE
    ${BASE_LIBRARIES} ${SETUP_BROWSER_LIBRARIES} ocforms board sandbox test_support
    ${RESOURCE_LIBRARIES} gmock gtest)
endfunction()

# tests/gui/core/ becomes gui_core_tests, and so on.
function(add_test_programs)
  add_library(test_main OBJECT tests/support/main.cpp)
  use_project_options(test_main)
  glob(tests tests/*_test.cpp)
  list(TRANSFORM tests REPLACE "^${PROJECT_SOURCE_DIR}/tests/((gui/)?[^/]+)/.*" "\\1"
       OUTPUT_VARIABLE folders)
  list(REMOVE_DUPLICATES folders)
  foreach(folder IN LISTS folders)
    string(MAKE_C_IDENTIFIER ${folder}_tests name)
    glob(sources tests/${folder}/*.cpp)
    add_sandbox_program(${name} ${sources})
    target_link_libraries(${name} PRIVATE test_main)
    foreach(shard RANGE 3)
      add_test(NAME ${name}.${shard} COMMAND ${name} --gtest_brief=1)
      set_tests_properties(${name}.${shard} PROPERTIES
        ENVIRONMENT "GTEST_TOTAL_SHARDS=4;GTEST_SHARD_INDEX=${shard}")
    endforeach()
  endforeach()
endfunction()

# Outside the fuzz preset the product has no coverage counters, so the fuzzers only replay their
# seeds and try a few blind mutations: enough to keep them from rotting.
function(add_fuzzers)
  glob(sources tests/fuzz/*_fuzz.cpp)
  foreach(source IN LISTS sources)
    cmake_path(GET source STEM name)
    add_sandbox_program(${name} ${source})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME ${name} COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/fuzz.py --runs 200
                                  $<TARGET_FILE:${name}>)
  endforeach()
endfunction()

# A process is one machine, and each file sets its machine up differently.
function(add_benchmarks)
  add_library(bench_main OBJECT bench/main.cpp)
  use_project_options(bench_main)
  glob(sources bench/*_bench.cpp)
  foreach(source IN LISTS sources)
    cmake_path(GET source STEM name)
    add_sandbox_program(${name} ${source})
    target_link_libraries(${name} PRIVATE bench_main benchmark)
  endforeach()
endfunction()

enable_testing()
if(FLAVOUR STREQUAL "test")
  add_test_programs()
  # Writes the real inputs among the fuzz targets' seeds: make_fuzz_seeds tests/fuzz/seeds. It is
  # built with the tests, so that it keeps building.
  add_sandbox_program(make_fuzz_seeds tests/fuzz/make_seeds.cpp)
endif()
if(NOT FLAVOUR STREQUAL "bench")
  add_fuzzers()
endif()
if(NOT FLAVOUR STREQUAL "fuzz")
  add_benchmarks()
endif()
