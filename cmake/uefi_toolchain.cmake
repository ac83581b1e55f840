# The mingw-w64 compiler emits PE32+ with the UEFI calling convention and no red zone.

set(FIRMWARE ON)
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-win32)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-win32)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The C library is src/runtime, not a DLL, and its setjmp knows nothing of structured exceptions.
set(CMAKE_C_FLAGS_INIT "-D_CRTIMP= -D__USE_MINGW_SETJMP_NON_SEH -fno-math-errno")
set(CMAKE_CXX_FLAGS_INIT ${CMAKE_C_FLAGS_INIT})
