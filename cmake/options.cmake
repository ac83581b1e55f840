# Settings and compiler flags.

set(FLAVOUR test CACHE STRING "What a host build is for: test, bench or fuzz")
set(DOWNLOAD_DIR ${PROJECT_SOURCE_DIR}/build/downloads
    CACHE PATH "Where fetched sources and packages are kept; checkouts may share it")

# Debian's Python modules belong to this interpreter, which may not be the first on the path.
set(PYTHON /usr/bin/python3)
set(GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
file(MAKE_DIRECTORY ${GENERATED_DIR})

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)

find_program(CCACHE ccache)
if(CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CCACHE})
endif()

# Protocol members and virtual functions often ignore a parameter, and designated initialisers
# leave members out on purpose.
set(WARNINGS -Wall -Wextra -Werror -Wno-unused-parameter -Wno-missing-field-initializers)
set(LANGUAGE_FLAGS -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-strict-aliasing)
set(INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR} ${GENERATED_DIR})

set(SANITIZERS -fsanitize=address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all)
if(FIRMWARE)
  # GCC 12 takes many an empty std::optional for an uninitialised value.
  set(CODE_FLAGS $<IF:$<BOOL:$<TARGET_PROPERTY:OPTIMISE_FOR_SIZE>>,-Os,-O2> -Wno-maybe-uninitialized)
elseif(FLAVOUR STREQUAL "bench")
  set(CODE_FLAGS -O2 -gline-tables-only)
elseif(FLAVOUR STREQUAL "fuzz")
  set(CODE_FLAGS -O1 -gline-tables-only ${SANITIZERS} -fsanitize=fuzzer-no-link)
else()
  set(CODE_FLAGS -O0 -gline-tables-only ${SANITIZERS} -D_GLIBCXX_ASSERTIONS)
endif()

# Everything that we wrote is compiled with these; third-party code is not.
add_library(project_options INTERFACE)
target_include_directories(project_options INTERFACE ${INCLUDE_DIRS})
target_compile_options(project_options INTERFACE
  ${CODE_FLAGS} ${WARNINGS} "$<$<COMPILE_LANGUAGE:CXX>:${LANGUAGE_FLAGS}>")
if(NOT FIRMWARE)
  add_compile_options(-fno-pie)
  target_link_options(project_options INTERFACE ${CODE_FLAGS} -no-pie -fuse-ld=mold)
endif()
