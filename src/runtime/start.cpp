#include "runtime/start.h"

using Constructor = void (*)();

extern "C" {

/// Made by the linker: a marker, the constructors from last to first, and null.
extern const Constructor __CTOR_LIST__[];

int atexit(void (*)()) { return 0; }

}  // extern "C"

namespace runtime {

void Start(EFI_SYSTEM_TABLE* system_table) {
  uefi::UseSystemTable(system_table);
  size_t count = 0;
  while (__CTOR_LIST__[count + 1]) ++count;
  for (; count > 0; --count) __CTOR_LIST__[count]();
}

}  // namespace runtime
