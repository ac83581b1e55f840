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

# Flash is scarce, and only the graphical core's drawing runs for every frame: the widgets mostly
# ask it to draw, and its input, pictures and view tree serve an event or a page at a time.
if(FIRMWARE)
  foreach(library uefi platform engine tui post gui_core gui_widgets gui_pages utilities update
                  driver ocforms board)
    set_target_properties(${library} PROPERTIES OPTIMISE_FOR_SIZE ON)
  endforeach()
  glob(drawing src/gui/core/canvas.cpp src/gui/core/bitmap.cpp src/gui/core/font.cpp
       src/gui/core/text.cpp src/gui/core/image_cache.cpp src/gui/core/compositing/*.cpp
       src/gui/core/raster/*.cpp src/gui/core/text/*.cpp src/gui/core/view/painting.cpp
       src/gui/core/view/geometry.cpp src/gui/core/view/tree.cpp)
  set_source_files_properties(${drawing} PROPERTIES COMPILE_OPTIONS -O2)
  # Unless GCC schedules the blur's steps before it allocates their registers, it takes them in the
  # order of the source and spills in every step.
  set_source_files_properties(src/gui/core/raster/box_blur.cpp
                              PROPERTIES COMPILE_OPTIONS "-O2;-fschedule-insns;-fsched-pressure")
endif()

set(BASE_LIBRARIES uefi platform)
set(SETUP_BROWSER_LIBRARIES
    engine tui post gui_core gui_widgets gui_pages utilities update driver)
