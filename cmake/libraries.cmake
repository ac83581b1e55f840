# The code that both targets build: one object library for each folder.

add_folder_library(uefi src/uefi)
add_folder_library(platform src/platform)
add_folder_library(engine src/engine)
add_folder_library(tui src/tui)
add_folder_library(post src/post)
add_folder_library(gui_core src/gui/core)
# Unoptimised, the loops over every pixel would take most of the tests' time.
set_source_files_properties(src/gui/core/raster/blend.cpp PROPERTIES COMPILE_OPTIONS -O2)
add_folder_library(gui_widgets src/gui/widgets)
add_folder_library(gui_pages src/gui/pages)
add_folder_library(utilities src/utilities)
add_folder_library(update src/update)
add_folder_library(driver src/driver)
add_folder_library(ocforms src/ocforms)
add_folder_library(board board EXCLUDE "/board/firmware/")

# Flash is scarce, and only the graphical core runs for every frame: the widgets mostly ask it to
# draw.
if(FIRMWARE)
  foreach(library engine tui post gui_widgets gui_pages utilities update driver ocforms board)
    set_target_properties(${library} PROPERTIES OPTIMISE_FOR_SIZE ON)
  endforeach()
endif()

set(BASE_LIBRARIES uefi platform)
set(SETUP_BROWSER_LIBRARIES
    engine tui post gui_core gui_widgets gui_pages utilities update driver)
