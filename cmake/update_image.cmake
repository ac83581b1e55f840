# An update file with the next version of the firmware. Only the build settings are compiled again:
# the two drivers that hold them are linked a second time from the same objects.

set(next_major 18)
set(next_minor 05)
set(next_date 09/16/2019)
set(update_model CREST-X310M-K)
set(UPDATE_FILE ${update_model}-TARN-${next_major}${next_minor}.CAP)

add_library(next_settings OBJECT EXCLUDE_FROM_ALL src/driver/build_settings.cpp)
use_project_options(next_settings)
target_compile_definitions(next_settings PRIVATE
  VERSION_MINOR="${next_minor}" BUILD_DATE="${next_date}")

add_efi_image(NextBoard ENTRY board::BoardEntry ON_BOARD FOLDER next
  CODE next_settings board board_firmware)
add_firmware_file(NextBoard Board ${BOARD_FILE_GUID} DEPENDS ${PLATFORM_PROTOCOLS})

set(libraries ${SETUP_BROWSER_LIBRARIES})
list(REMOVE_ITEM libraries driver)
add_efi_image(NextSetupBrowser ENTRY driver::SetupBrowserEntry ON_BOARD FOLDER next
  SOURCES "$<FILTER:$<TARGET_OBJECTS:driver>,EXCLUDE,/build_settings>"
  CODE next_settings ${libraries})
add_hii_resource(NextSetupBrowser driver_strings)
add_firmware_file(NextSetupBrowser SetupBrowser ${SETUP_BROWSER_FILE_GUID}
  DEPENDS ${PLATFORM_PROTOCOLS} ${BOARD_STARTED} SECTION ${SETUP_DATA_SECTION})

add_flash_image(next/board.fd ${FLASH_FILES} ${NextBoard_FILE} ${NextSetupBrowser_FILE})

# The flash driver that an update file carries for its own installation.
add_archive(board_code board)
add_efi_image(FlashDriver ENTRY board::CarriedFlashDriverEntry CODE board_code FOLDER next)

add_custom_command(
  OUTPUT ${UPDATE_FILE}
  COMMAND ${PACK} ${UPDATE_FILE} update next/board.fd --driver $<TARGET_FILE:FlashDriver> --sign
          --model ${update_model} --version ${next_major}${next_minor} --date ${next_date}
  DEPENDS next/board.fd FlashDriver ${PACK_SOURCES}
  COMMENT "Packing ${UPDATE_FILE}" VERBATIM)
add_custom_target(update_image DEPENDS ${UPDATE_FILE})
add_dependencies(update_image flash_image)  # Both need the same firmware files.
add_dependencies(demo_disks update_image)
