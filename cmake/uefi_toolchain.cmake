# The mingw-w64 compiler emits PE32+ with the UEFI calling convention and no red zone.

set(FIRMWARE ON)
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The C library is src/runtime, not a DLL, and its setjmp knows nothing of structured exceptions.
# Nothing unwinds, and without unwind tables the linker can drop each function that is not called.
string(JOIN " " CMAKE_C_FLAGS_INIT
  -D_CRTIMP= -D__USE_MINGW_SETJMP_NON_SEH -fno-math-errno
  -fno-asynchronous-unwind-tables -fno-unwind-tables -ffunction-sections)
set(CMAKE_CXX_FLAGS_INIT ${CMAKE_C_FLAGS_INIT})
set(CMAKE_ASM_COMPILER ${CMAKE_C_COMPILER})
set(CMAKE_CXX_STANDARD_LIBRARIES "-lstdc++ -lmingwex -lgcc" CACHE STRING "")
