# The setup browser's built-in setup data and the board's default stores. One tool makes both from
# the board's forms, with the engine's own parser, so that none of them can drift from the others.

glob(setup_data_sources tools/setup_data/*.cpp board/forms/*.cpp src/uefi/forms/*.cpp)
list(FILTER setup_data_sources EXCLUDE REGEX "/board/forms/driver/")
add_host_tool(make_setup_data ${setup_data_sources}
  src/engine/ifr/accessors.cpp
  src/engine/ifr/open_conditions.cpp
  src/engine/parser/control_reader.cpp
  src/engine/parser/form_parser.cpp
  src/engine/parser/form_set_parser.cpp
  src/engine/parser/form_table.cpp
  src/engine/parser/root_pages.cpp
  src/engine/parser/variable_stores.cpp
  src/engine/setup_data.cpp
  src/uefi/ifr_opcode.cpp
  src/uefi/text.cpp)

set(SETUP_DATA_FILE ${GENERATED_DIR}/setup_data.bin)
add_custom_command(
  OUTPUT ${SETUP_DATA_FILE} ${GENERATED_DIR}/default_stores.cpp
  COMMAND ${HOST_TOOL_DIR}/make_setup_data ${SETUP_DATA_FILE} ${GENERATED_DIR}/default_stores.cpp
  DEPENDS ${HOST_TOOL_DIR}/make_setup_data
  COMMENT "Generating the built-in setup data")
target_sources(board PRIVATE ${GENERATED_DIR}/default_stores.cpp)
