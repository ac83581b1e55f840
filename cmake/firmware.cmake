# The UEFI images, their firmware files and the reference board's flash image.

set(PACK ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/pack.py)
glob(PACK_SOURCES tools/pack.py tools/image/*.py)

# The compiler must not recognise the runtime's loops and replace them with calls to themselves.
add_folder_library(runtime src/runtime EXCLUDE "/direct\\.cpp$")
target_compile_options(runtime PRIVATE -fno-builtin -fno-tree-loop-distribute-patterns)
add_folder_library(board_firmware board/firmware EXCLUDE "/diverted_hardware\\.cpp$")

# The two bindings of platform/hardware.h.
add_library(direct_hardware OBJECT src/runtime/hardware/direct.cpp)
add_library(diverted_hardware OBJECT board/firmware/diverted_hardware.cpp)
use_project_options(direct_hardware)
use_project_options(diverted_hardware)

# An archive, so that an image takes only the objects that it reaches.
function(add_archive name)
  list(TRANSFORM ARGN REPLACE ".+" "$<TARGET_OBJECTS:\\0>" OUTPUT_VARIABLE objects)
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${objects})
endfunction()

add_archive(base_code ${BASE_LIBRARIES})

# add_efi_image(<name> ENTRY <namespace::function> [APPLICATION] [ON_BOARD] [FOLDER <folder>]
#               [SOURCES <file>...] [CODE <library>...])
# Makes <folder>/<name>.efi. ON_BOARD binds the hardware to the board's chip models.
function(add_efi_image name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "APPLICATION;ON_BOARD" "ENTRY;FOLDER" "SOURCES;CODE")
  string(REGEX MATCH "(.*)::(.*)" _ ${arg_ENTRY})
  set(entry_namespace ${CMAKE_MATCH_1})
  set(entry_function ${CMAKE_MATCH_2})
  configure_file(src/runtime/entry.cpp.in ${GENERATED_DIR}/entries/${name}.cpp @ONLY)

  add_executable(${name} EXCLUDE_FROM_ALL ${GENERATED_DIR}/entries/${name}.cpp ${arg_SOURCES})
  set_target_properties(${name} PROPERTIES
    SUFFIX .efi RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/${arg_FOLDER})
  if(arg_ON_BOARD)
    target_link_libraries(${name} PRIVATE diverted_hardware)
  else()
    target_link_libraries(${name} PRIVATE direct_hardware)
  endif()
  target_link_libraries(${name} PRIVATE runtime ${arg_CODE} base_code ${RESOURCE_LIBRARIES})
  use_project_options(${name})

  set(application_subsystem 10)
  set(boot_driver_subsystem 11)
  target_link_options(${name} PRIVATE -nostdlib -static -s
    LINKER:--subsystem,$<IF:$<BOOL:${arg_APPLICATION}>,${application_subsystem},${boot_driver_subsystem}>
    LINKER:--entry,ImageEntry,--image-base,0,--dynamicbase,--gc-sections,--no-insert-timestamp
    LINKER:--disable-auto-import,--disable-runtime-pseudo-reloc
    LINKER:-Map,${PROJECT_BINARY_DIR}/maps/${name}.map)
endfunction()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/maps)

# add_firmware_file(<image> <title> <file GUID> [DEPENDS <protocol GUID>...] [SECTION <GUID> <file>])
# Makes <image>.ffs beside the image, and sets <image>_FILE to its path.
function(add_firmware_file image title guid)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "" "DEPENDS;SECTION")
  get_target_property(folder ${image} RUNTIME_OUTPUT_DIRECTORY)
  cmake_path(APPEND folder ${image}.ffs OUTPUT_VARIABLE file)
  if(arg_SECTION)
    set(section --section ${arg_SECTION})
    list(GET arg_SECTION 1 section_file)
  endif()
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${PACK} ${file} driver $<TARGET_FILE:${image}> --guid ${guid} --title ${title}
            --depends ${arg_DEPENDS} ${section}
    DEPENDS ${image} ${section_file} ${PACK_SOURCES}
    COMMENT "Packing ${image}.ffs" VERBATIM)
  set(${image}_FILE ${file} PARENT_SCOPE)
endfunction()

# What every driver of ours needs before it may start.
set(PLATFORM_PROTOCOLS
    1E5668E2-8481-11D4-BCF1-0080C73C8881  # reading variables
    6441F818-6362-4E44-B570-7DBA31DD2453  # writing variables
    26BACCB2-6F42-11D4-BCE7-0080C73C8881  # stalling
    26BACCB3-6F42-11D4-BCE7-0080C73C8881  # timers
    27CFAC87-46CC-11D4-9A38-0090273FC14D  # the clock
    EF9FC172-A1B2-4693-B327-6D32FC416042  # HII database
    0FD96974-23AA-4CDC-B9CB-98D17750322A  # HII strings
    587E72D7-CC50-4F79-8209-CA291FC1A10F) # HII configuration routing
set(BOARD_STARTED B3E1F6A2-7C54-4D09-8A6B-15D2C9E4F780)  # ChipModelProtocol

# add_deliverable(<name> GUID <file GUID> ENTRY <function> CODE <library>... [STRINGS <set>]
#                 [DEPENDS <protocol GUID>...] [SECTION <GUID> <file>])
# A driver that we ship, as <name>.efi and <name>.ffs, and its twin for the flash image.
function(add_deliverable name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "GUID;ENTRY;STRINGS" "CODE;DEPENDS;SECTION")
  set(twin ${name}OnBoard)
  add_efi_image(${name} ENTRY ${arg_ENTRY} CODE ${arg_CODE})
  add_efi_image(${twin} ENTRY ${arg_ENTRY} CODE ${arg_CODE} ON_BOARD FOLDER board)
  if(arg_STRINGS)
    add_hii_resource(${name} ${arg_STRINGS})
    add_hii_resource(${twin} ${arg_STRINGS})
  endif()
  set(needs ${PLATFORM_PROTOCOLS} ${arg_DEPENDS})
  add_firmware_file(${name} ${name} ${arg_GUID} DEPENDS ${needs} SECTION ${arg_SECTION})
  add_firmware_file(${twin} ${name} ${arg_GUID} DEPENDS ${needs} ${BOARD_STARTED}
                    SECTION ${arg_SECTION})
  add_custom_target(${name}_file ALL DEPENDS ${${name}_FILE})
  set(FLASH_FILES ${FLASH_FILES} ${${twin}_FILE} PARENT_SCOPE)
endfunction()

set(BOARD_FILE_GUID 0E6A3C57-94B1-4F28-A7D3-62C85B19E04F)
set(SETUP_BROWSER_FILE_GUID 8D2F41C6-5A7E-4B93-B0C8-3E97A1D65F24)
set(SETUP_DATA_SECTION FE612B72-203C-47B1-8560-A66D946EB371 ${SETUP_DATA_FILE})

add_efi_image(Board ENTRY board::BoardEntry ON_BOARD FOLDER board
  SOURCES src/driver/build_settings.cpp CODE board board_firmware)
add_firmware_file(Board Board ${BOARD_FILE_GUID} DEPENDS ${PLATFORM_PROTOCOLS})
set(FLASH_FILES ${Board_FILE})

add_deliverable(SetupBrowser
  GUID ${SETUP_BROWSER_FILE_GUID}
  ENTRY driver::SetupBrowserEntry
  CODE ${SETUP_BROWSER_LIBRARIES}
  STRINGS driver_strings
  SECTION ${SETUP_DATA_SECTION})

# A board carries one of the two overclocking form drivers, so they share a file name. The token
# driver comes first, and the item driver takes its place in the flash image.
add_archive(ocforms_code ocforms)
foreach(kind Token Item)
  add_deliverable(OcForms${kind}
    GUID 3F6B1D84-C2A9-4E57-9B30-7D5E8A41C6F2
    ENTRY ocforms::OcForms${kind}Entry
    CODE ocforms_code
    DEPENDS 11B34006-D85B-4D0A-A290-D5A571310EF7)  # the platform configuration database
endforeach()

# add_flash_image(<file> <firmware file>...): a later file takes the place of one of the same name.
function(add_flash_image file)
  add_custom_command(
    OUTPUT ${file}
    COMMAND ${PACK} ${file} flash ${ARGN} --raw-files ${FIRMWARE_FILES_DIR}
    DEPENDS ${ARGN} ${FIRMWARE_FILES_STAMP} firmware_file_data ${PACK_SOURCES}
            /usr/share/OVMF/OVMF_CODE_4M.fd
    COMMENT "Packing ${file}" VERBATIM)
endfunction()

add_flash_image(board.fd ${FLASH_FILES})
add_custom_target(flash_image ALL DEPENDS board.fd)

include(cmake/machine.cmake)
include(cmake/update_image.cmake)
