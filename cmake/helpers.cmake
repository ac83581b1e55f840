# Functions that the other CMake files share.

# Generators hang their headers on this target; no source is compiled before it is up to date.
add_custom_target(generated_headers)

# glob(<variable> <pattern>...): files below the source tree, looked for again at each build.
function(glob variable)
  list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS ${ARGN})
  set(${variable} ${files} PARENT_SCOPE)
endfunction()

# use_project_options(<target>): marks a target as our own code.
function(use_project_options target)
  target_link_libraries(${target} PRIVATE project_options)
  if(TARGET third_party)
    target_link_libraries(${target} PRIVATE third_party)
  endif()
  add_dependencies(${target} generated_headers)
endfunction()

# add_folder_library(<name> <folder> [EXCLUDE <regex>]): the sources in and below a folder.
function(add_folder_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" EXCLUDE "")
  glob(sources ${folder}/*.cpp ${folder}/*.S)
  if(arg_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX ${arg_EXCLUDE})
  endif()
  if(NOT sources)
    file(CONFIGURE OUTPUT ${GENERATED_DIR}/empty.cpp CONTENT "")
    set(sources ${GENERATED_DIR}/empty.cpp)
  endif()
  add_library(${name} OBJECT EXCLUDE_FROM_ALL ${sources})
  use_project_options(${name})
endfunction()

# add_host_tool(<name> <source>...): a generator written in C++, built for the build machine even
# while cross-compiling. The program is ${HOST_TOOL_DIR}/<name>; depend on that file. Functions
# that it never reaches are dropped, so what only they refer to need not be listed.
set(HOST_TOOL_DIR ${PROJECT_BINARY_DIR}/host_tools)
function(add_host_tool name)
  list(TRANSFORM INCLUDE_DIRS PREPEND -I OUTPUT_VARIABLE includes)
  foreach(source IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR})
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE relative)
    string(MAKE_C_IDENTIFIER ${relative} stem)
    set(object ${HOST_TOOL_DIR}/${name}.dir/${stem}.o)
    add_custom_command(
      OUTPUT ${object}
      COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} clang++ -std=c++20 ${WARNINGS} ${LANGUAGE_FLAGS}
              -ffunction-sections -fdata-sections ${includes} -MD -MT ${object} -MF ${object}.d
              -o ${object} -c ${source}
      DEPENDS ${source} generated_headers
      DEPFILE ${object}.d
      COMMENT "Building host object ${relative}")
    list(APPEND objects ${object})
  endforeach()
  file(MAKE_DIRECTORY ${HOST_TOOL_DIR}/${name}.dir)
  add_custom_command(
    OUTPUT ${HOST_TOOL_DIR}/${name}
    COMMAND clang++ -fuse-ld=mold -Wl,--gc-sections ${objects} -o ${HOST_TOOL_DIR}/${name}
    DEPENDS ${objects}
    COMMENT "Linking host tool ${name}")
endfunction()
