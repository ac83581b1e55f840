# What QEMU is given besides the flash image: the demonstration disk and the tests' programs.

glob(disk_sources tools/machine/*disk*.py tools/machine/linux_init.sh)
add_custom_command(
  OUTPUT linux.img
  COMMAND ${PYTHON} fetch.py ${DOWNLOAD_DIR} linux
  COMMAND ${PYTHON} -m machine.linux_disk ${DOWNLOAD_DIR}/linux ${PROJECT_BINARY_DIR}/linux.img
  DEPENDS ${disk_sources}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}/tools
  COMMENT "Making the Linux disk" VERBATIM)
add_custom_target(demo_disks DEPENDS linux.img)

add_custom_target(machine_tests)
add_dependencies(machine_tests flash_image demo_disks)

# Each tests/machine/images/<name>_app.cpp becomes tests/<name>_app.efi, and each <name>_driver.cpp
# becomes tests/<name>_driver.ffs. They start at test::Main and may call any of our code.
add_folder_library(contract tests/contract EXCLUDE "_test\\.cpp$")
add_library(test_scene OBJECT EXCLUDE_FROM_ALL tests/support/test_scene.cpp)
use_project_options(test_scene)
add_archive(test_code contract test_scene ${SETUP_BROWSER_LIBRARIES} board)
glob(test_programs tests/machine/images/*_app.cpp tests/machine/images/*_driver.cpp)
foreach(source IN LISTS test_programs)
  cmake_path(GET source STEM name)
  set(image ${name} ENTRY test::Main SOURCES ${source} CODE test_code ON_BOARD FOLDER tests)
  if(name MATCHES "_app$")
    add_efi_image(${image} APPLICATION)
    add_dependencies(machine_tests ${name})
  else()
    add_efi_image(${image})
    string(UUID guid NAMESPACE ${BOARD_STARTED} NAME ${name} TYPE SHA1)
    add_firmware_file(${name} ${name} ${guid} DEPENDS ${BOARD_STARTED})
    add_custom_target(${name}_file DEPENDS ${${name}_FILE})
    add_dependencies(machine_tests ${name}_file)
  endif()
endforeach()
