// Runs the sandbox's contract on the real firmware.

#include "board/log.h"
#include "tests/contract/contract.h"
#include "tests/machine/images/main.h"

EFI_STATUS test::Main(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  for (const std::string& failure : CheckFirmwareContract()) board::Log("broken: %a", failure);
  board::Log("contract checked");
  return EFI_SUCCESS;
}
