// A boot loader that only says that it has been entered.

#include "board/log.h"
#include "runtime/panic.h"
#include "tests/machine/images/main.h"

EFI_STATUS test::Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  board::Log("loader entered");
  runtime::Halt();
}
