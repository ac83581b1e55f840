# The libraries that the product uses, built from Debian's sources with one configuration for both
# targets. Our own configuration headers are in cmake/third_party/.

execute_process(
  COMMAND ${PYTHON} ${PROJECT_SOURCE_DIR}/tools/fetch.py ${DOWNLOAD_DIR}
          cairo freetype libmd libpng1.6 pixman
  COMMAND_ERROR_IS_FATAL ANY)

set(CONFIG_DIR ${CMAKE_CURRENT_LIST_DIR}/third_party)
set(DERIVED_DIR ${PROJECT_BINARY_DIR}/third_party)

# Linking this gives our code all of the libraries and their headers.
add_library(third_party INTERFACE)

# add_third_party(<name> <folder> [FAST] SOURCES <file>... HEADERS <public folder>...)
# Flash is scarce, so the firmware has a library compiled for size unless it is FAST: one whose
# speed shows in every frame.
function(add_third_party name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "FAST" "" "SOURCES;HEADERS")
  list(TRANSFORM arg_SOURCES PREPEND ${folder}/)
  add_library(${name} STATIC EXCLUDE_FROM_ALL ${arg_SOURCES})
  if(FIRMWARE AND NOT arg_FAST)
    target_compile_options(${name} PRIVATE -Os)
  else()
    target_compile_options(${name} PRIVATE -O2)
  endif()
  target_compile_options(${name} PRIVATE -w -fno-strict-aliasing -fno-math-errno)
  target_include_directories(${name} PRIVATE ${CONFIG_DIR}/${name})
  target_include_directories(${name} SYSTEM PUBLIC ${arg_HEADERS})
  target_link_libraries(third_party INTERFACE ${name})
endfunction()

# Reads the C files that a variable of a library's own Makefile.sources lists.
function(read_source_list result folder variable)
  file(READ ${folder}/Makefile.sources text)
  string(REGEX MATCH "(^|\n)${variable} =[^$]*" text "${text}")
  string(REGEX MATCHALL "[a-z0-9-]+\\.c" files "${text}")
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# Copies a library's default configuration header without the options that match a pattern.
function(derive_config input output unwanted)
  file(READ ${input} text)
  string(REGEX REPLACE "\n#define (${unwanted})[^\n]*" "" text "${text}")
  file(CONFIGURE OUTPUT ${DERIVED_DIR}/${output} CONTENT "${text}" @ONLY)
endfunction()

# pixman
set(folder ${DOWNLOAD_DIR}/pixman/pixman)
read_source_list(sources ${folder} libpixman_sources)
list(REMOVE_ITEM sources pixman-access-accessors.c pixman-edge-accessors.c pixman-combine-float.c)
add_third_party(pixman ${folder} FAST SOURCES ${sources} pixman-sse2.c HEADERS ${folder})
target_sources(pixman PRIVATE ${CONFIG_DIR}/pixman/no_accessors.c
               ${CONFIG_DIR}/pixman/no_wide_combiners.c)
target_compile_definitions(pixman PRIVATE HAVE_CONFIG_H)
# Its SSE2 code serves what we draw; the plain C fast paths and the pixel fetchers and storers are
# mostly for other pixel formats.
set_source_files_properties(${folder}/pixman-fast-path.c ${folder}/pixman-access.c
                            TARGET_DIRECTORY pixman
                            PROPERTIES COMPILE_OPTIONS $<$<BOOL:${FIRMWARE}>:-Os>)

# FreeType: TrueType outlines, the auto-hinter and the smooth renderer; no bytecode interpreter.
# Text is looked up by Unicode, which fonts map with character maps of format 4 and 12.
set(folder ${DOWNLOAD_DIR}/freetype)
string(JOIN "|" unwanted
  "FT_CONFIG_OPTION_(ENVIRONMENT|SUBPIXEL|USE_|POSTSCRIPT|ADOBE|MAC_|GUESSING|INCREMENTAL|SVG)"
  "TT_CONFIG_OPTION_(EMBEDDED|COLOR|POSTSCRIPT|BYTECODE|SUBPIXEL|GX_VAR|BDF)"
  "TT_CONFIG_CMAP_FORMAT_(0|2|6|8|10|13|14)")
derive_config(${folder}/include/freetype/config/ftoption.h
              freetype/freetype/config/ftoption.h "${unwanted}")
add_third_party(freetype ${folder}/src
  SOURCES autofit/autofit.c base/ftbase.c base/ftbbox.c base/ftbitmap.c base/ftdebug.c base/ftglyph.c base/ftinit.c
          base/ftmm.c base/ftsynth.c base/ftsystem.c sfnt/sfnt.c smooth/smooth.c truetype/truetype.c
  HEADERS ${DERIVED_DIR}/freetype ${folder}/include)
target_compile_definitions(freetype PRIVATE FT2_BUILD_LIBRARY FT_CONFIG_MODULES_H=<modules.h>)

# cairo: the image back end.
set(folder ${DOWNLOAD_DIR}/cairo/src)
read_source_list(sources ${folder} cairo_sources)
list(REMOVE_ITEM sources cairo-surface-observer.c cairo-time.c cairo-mesh-pattern-rasterizer.c
     cairo-recording-surface.c cairo-toy-font-face.c)
add_third_party(cairo ${folder} SOURCES ${sources} HEADERS ${CONFIG_DIR}/cairo/public ${folder})
target_sources(cairo PRIVATE ${CONFIG_DIR}/cairo/no_mesh_rasterizer.c
               ${CONFIG_DIR}/cairo/no_recording_surface.c ${CONFIG_DIR}/cairo/no_toy_fonts.c)
target_compile_definitions(cairo PRIVATE HAVE_CONFIG_H)
target_link_libraries(cairo PRIVATE pixman)

# libpng: reading from memory only, and none of the chunks that only describe a picture.
set(folder ${DOWNLOAD_DIR}/libpng1.6)
string(JOIN "|" unwanted
  "PNG_(WRITE_|SAVE_INT|SIMPLIFIED_WRITE|STDIO|CONSOLE_IO|CONVERT_tIME|FLOATING_ARITHMETIC)"
  "PNG_(READ_)?(COMPRESSED_TEXT|TEXT|eXIf|hIST|iTXt|oFFs|pCAL|pHYs|sCAL|sPLT|tEXt|tIME|zTXt)_")
derive_config(${folder}/scripts/pnglibconf.h.prebuilt png/pnglibconf.h "${unwanted}")
add_third_party(png ${folder}
  SOURCES png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c pngrutil.c
          pngset.c pngtrans.c
  HEADERS ${DERIVED_DIR}/png ${folder})
target_link_libraries(png PUBLIC z)

# The LZMA SDK's decoder, whose source Debian installs beside its headers.
foreach(file LzmaDec.c LzmaDec.h Types.h)
  configure_file(/usr/include/lzma/${file} ${DERIVED_DIR}/lzma/${file} COPYONLY)
endforeach()
add_third_party(lzma_decoder ${DERIVED_DIR}/lzma SOURCES LzmaDec.c HEADERS ${DERIVED_DIR}/lzma)

# libmd: MD5 and SHA-2.
set(folder ${DOWNLOAD_DIR}/libmd)
add_third_party(libmd ${folder}/src SOURCES md5.c sha2.c HEADERS ${folder}/include)
