// The board as one DXE driver on OVMF, where it also is the boot-device-selection phase.

#include "board/board.h"
#include "board/firmware/devices.h"
#include "board/firmware/display.h"
#include "board/firmware/status_code_log.h"
#include "board/firmware/usb_tablet.h"
#include "board/log.h"
#include "runtime/panic.h"
#include "uefi/handle.h"
#include "uefi/protocol/bds_arch.h"

namespace board {
namespace {

EFI_HANDLE board_image;

void RunBootPhase(EFI_BDS_ARCH_PROTOCOL*) {
  ConnectDevices();
  Log("board: devices connected");
  LogProgressCodes();
  StartDeviceDrivers(board_image);
  Log("board: ready");

  Log("board: POST gave up: %r", RunPost());
  runtime::Halt();
}

constexpr EFI_BDS_ARCH_PROTOCOL kBootPhase{RunBootPhase};

}  // namespace

EFI_STATUS BoardEntry(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  board_image = image;
  Log("board: power on");
  // The machine is of more use without one of these than without a boot phase.
  for (const EFI_STATUS status : {StartStatusCodeLog(), StartDisplayPolicy(),
                                  InstallUsbTabletDriver(image), StartDrivers(image)}) {
    if (EFI_ERROR(status)) Log("board: a driver did not start: %r", status);
  }
  return uefi::Publish(&kBootPhase);
}

}  // namespace board
