# Strings, fonts and pictures, generated from their readable sources by tools/resources.
#
#   driver_strings      "strings/driver.h"             str::Name
#   board_strings       "strings/board.h"              board::str::Name
#   picture_ids         "generated/pictures.h"         picture::Name
#   builtin_files       "generated/builtin_files.h"    the setup browser's font and short-named pictures
#   picture_package     "generated/picture_package.h"  the pictures that the board serves by id
#   console_font        "generated/console_font.h"     bitmap glyphs for the text console
#   firmware_files      "generated/firmware_files.h"   fonts and logos, for the sandbox's volume
#   firmware_file_data  the same as ${FIRMWARE_FILES_DIR}/<GUID>.raw, for the flash image

set(RESOURCE_FONT /usr/share/fonts/truetype/wqy/wqy-microhei.ttc CACHE FILEPATH "The full font")
set(RESOURCE_CONSOLE_FONT /usr/share/unifont/unifont.hex CACHE FILEPATH "The full bitmap font")
set(RESOURCE_ICONS /usr/share/bootstrap-icons/svg CACHE PATH "The icon family's SVG files")

set(RESOURCE_GENERATOR ${CMAKE_COMMAND} -E env PYTHONPATH=${PROJECT_SOURCE_DIR}/tools ${PYTHON} -m)
file(GLOB RESOURCE_TOOLS ${PROJECT_SOURCE_DIR}/tools/resources/*.py)
set(FIRMWARE_FILES_DIR ${GENERATED_DIR}/firmware_files)
set(FIRMWARE_FILES_STAMP ${GENERATED_DIR}/firmware_files.cpp)

# "generated/..." is found from the build tree's root.
target_include_directories(project_options INTERFACE ${PROJECT_BINARY_DIR})

# A static library of one generated source, whose header is made by the target `generator`.
function(add_resource_library target source generator)
  add_library(${target} STATIC EXCLUDE_FROM_ALL ${source})
  target_link_libraries(${target} PRIVATE project_options)
  add_dependencies(${target} ${generator})
  add_dependencies(generated_headers ${generator})
endfunction()

# Compiles the .strings files of `folder` into the library `target`. Its `header` (such as
# strings/board.h) declares the ids, Packages() and PackageList() in `namespace`.
function(add_string_set target folder header namespace)
  cmake_path(ABSOLUTE_PATH folder)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.strings)
  string(REGEX REPLACE "\\.h$" "" stem ${GENERATED_DIR}/${header})
  add_custom_command(
    OUTPUT ${stem}.h ${stem}.cpp ${stem}.hii
    COMMAND ${RESOURCE_GENERATOR} resources.strings ${folder}
            --output ${GENERATED_DIR} --header ${header} --namespace ${namespace}
    DEPENDS ${sources} ${RESOURCE_TOOLS}
    COMMENT "Compiling ${header}" VERBATIM)
  add_custom_target(${target}_generated DEPENDS ${stem}.h)
  add_resource_library(${target} ${stem}.cpp ${target}_generated)
  set_target_properties(${target} PROPERTIES HII_PACKAGE_LIST ${stem}.hii)
endfunction()

# Links the string set `strings` into a PE image as its resource of type HII, which the firmware's
# loader publishes as EFI_HII_PACKAGE_LIST_PROTOCOL.
function(add_hii_resource image strings)
  find_program(WINDRES x86_64-w64-mingw32-windres REQUIRED)
  get_target_property(package_list ${strings} HII_PACKAGE_LIST)
  set(stem ${CMAKE_CURRENT_BINARY_DIR}/${image}_hii)
  file(CONFIGURE OUTPUT ${stem}.rc CONTENT "1 HII \"${package_list}\"\n")
  add_custom_command(
    OUTPUT ${stem}.obj
    COMMAND ${WINDRES} --preprocessor=cat --output-format=coff ${stem}.rc ${stem}.obj
    DEPENDS ${stem}.rc ${package_list} ${strings}_generated
    COMMENT "Making the HII resource of ${image}" VERBATIM)
  target_sources(${image} PRIVATE ${stem}.obj)
endfunction()

function(add_fonts_and_pictures)
  set(output ${GENERATED_DIR})
  set(fonts ${PROJECT_SOURCE_DIR}/resources/fonts)
  set(manifest ${PROJECT_SOURCE_DIR}/resources/pictures/pictures.txt)
  set(theme ${PROJECT_SOURCE_DIR}/src/gui/widgets/theme.h)
  set(manifest_options --manifest ${manifest} --icons ${RESOURCE_ICONS} --theme ${theme})
  set(string_folders ${PROJECT_SOURCE_DIR}/resources/strings ${PROJECT_SOURCE_DIR}/board/strings)
  list(TRANSFORM string_folders APPEND /*.strings OUTPUT_VARIABLE string_patterns)
  file(GLOB strings CONFIGURE_DEPENDS ${string_patterns})
  file(GLOB_RECURSE drawings CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/pictures/*.svg)

  add_custom_command(
    OUTPUT ${output}/interface.ttf
    COMMAND ${RESOURCE_GENERATOR} resources.fonts ${string_folders}
            --source ${RESOURCE_FONT} --ranges ${fonts}/ranges.txt --output ${output}/interface.ttf
    DEPENDS ${strings} ${fonts}/ranges.txt ${RESOURCE_FONT} ${RESOURCE_TOOLS}
    COMMENT "Cutting the font" VERBATIM)

  add_custom_command(
    OUTPUT ${output}/pictures.h
    COMMAND ${RESOURCE_GENERATOR} resources.pictures ${manifest_options}
            --header ${output}/pictures.h
    DEPENDS ${manifest} ${RESOURCE_TOOLS}
    COMMENT "Naming the pictures" VERBATIM)
  add_custom_target(picture_ids DEPENDS ${output}/pictures.h)
  add_dependencies(generated_headers picture_ids)

  set(bundles builtin_files firmware_files picture_package)
  set(bundle_files)
  foreach(bundle IN LISTS bundles)
    list(APPEND bundle_files ${output}/${bundle}.h ${output}/${bundle}.cpp)
  endforeach()
  add_custom_command(
    OUTPUT ${bundle_files}
    COMMAND ${RESOURCE_GENERATOR} resources.bundles ${manifest_options}
            --font ${output}/interface.ttf --font-files ${fonts}/files.txt --output ${output}
    DEPENDS ${manifest} ${theme} ${drawings} ${output}/interface.ttf ${fonts}/files.txt
            ${RESOURCE_TOOLS}
    COMMENT "Rendering the pictures" VERBATIM)
  add_custom_target(firmware_file_data DEPENDS ${bundle_files})
  foreach(bundle IN LISTS bundles)
    add_resource_library(${bundle} ${output}/${bundle}.cpp firmware_file_data)
  endforeach()
endfunction()

function(add_console_font)
  set(folder ${PROJECT_SOURCE_DIR}/resources/strings)
  set(stem ${GENERATED_DIR}/console_font)
  file(GLOB strings CONFIGURE_DEPENDS ${folder}/*.strings)
  add_custom_command(
    OUTPUT ${stem}.h ${stem}.cpp
    COMMAND ${RESOURCE_GENERATOR} resources.console_font ${folder}
            --source ${RESOURCE_CONSOLE_FONT} --output ${GENERATED_DIR}
    DEPENDS ${strings} ${RESOURCE_CONSOLE_FONT} ${RESOURCE_TOOLS}
    COMMENT "Cutting the console font" VERBATIM)
  add_custom_target(console_font_generated DEPENDS ${stem}.h)
  add_resource_library(console_font ${stem}.cpp console_font_generated)
endfunction()

add_string_set(driver_strings ${PROJECT_SOURCE_DIR}/resources/strings strings/driver.h str)
add_string_set(board_strings ${PROJECT_SOURCE_DIR}/board/strings strings/board.h board::str)
add_string_set(ocforms_strings ${PROJECT_SOURCE_DIR}/src/ocforms/strings strings/ocforms.h
               ocforms::str)
add_fonts_and_pictures()
add_console_font()
set(RESOURCE_LIBRARIES
    console_font driver_strings board_strings ocforms_strings
    builtin_files firmware_files picture_package)

# The platform's test certificate as an array's elements, for the board's default key databases.
execute_process(
  COMMAND ${PYTHON} -c "import ssl, sys; print(*ssl.PEM_cert_to_DER_cert(sys.stdin.read()), sep=',')"
  INPUT_FILE /usr/share/ovmf/PkKek-1-snakeoil.pem
  OUTPUT_VARIABLE test_certificate
  COMMAND_ERROR_IS_FATAL ANY)
file(CONFIGURE OUTPUT ${GENERATED_DIR}/test_certificate.inc CONTENT "${test_certificate}")
