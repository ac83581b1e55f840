// The board as one DXE driver on OVMF, where it also is the boot-device-selection phase.

#include <algorithm>

#include "board/board.h"
#include "board/boot/fast_boot.h"
#include "board/firmware/devices.h"
#include "board/firmware/display.h"
#include "board/firmware/status_code_log.h"
#include "board/firmware/usb_tablet.h"
#include "board/log.h"
#include "platform/build_settings.h"
#include "runtime/panic.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/bds_arch.h"
#include "uefi/table_crc.h"
#include "uefi/text.h"

namespace board {
namespace {

EFI_HANDLE board_image;

/// Operating systems may read the vendor after boot services have ended.
void NameTheFirmware() {
  const uefi::Bytes name = uefi::TerminatedBytes(uefi::Widen(platform::kBuildSettings.board_name));
  auto vendor = uefi::PoolBuffer::Allocate(name.size(), EfiRuntimeServicesData);
  if (!vendor) return;
  std::copy(name.begin(), name.end(), vendor->begin());
  gST->FirmwareVendor = reinterpret_cast<char16_t*>(vendor->release());
  gST->FirmwareRevision = platform::kBuildSettings.VersionNumber();
  uefi::UpdateSystemTableCrc();
}

/// True when it has tried, and the drivers that need every device are left to start.
bool TryFastBoot() {
  const std::optional<FastBootPlan> plan = PlanFastBoot();
  if (!plan) return false;
  ConnectForFastBoot(*plan);
  Log("board: devices for a fast boot connected");
  LogProgressCodes();
  StartDeviceDrivers(board_image, DeviceDrivers::ForFastBoot);
  Log("board: fast boot gave up: %r", RunFastBoot());
  return true;
}

void RunBootPhase(EFI_BDS_ARCH_PROTOCOL*) {
  NameTheFirmware();
  const EFI_STATUS starter = InstallFastBootStarter(board_image);
  if (EFI_ERROR(starter)) Log("board: no fast boot: %r", starter);
  const bool tried_fast_boot = !EFI_ERROR(starter) && TryFastBoot();

  ConnectDevices();
  Log("board: devices connected");
  LogProgressCodes();
  StartDeviceDrivers(board_image,
                     tried_fast_boot ? DeviceDrivers::AfterFastBoot : DeviceDrivers::All);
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
