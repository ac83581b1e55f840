// The list of the board's drivers. Both targets start them in this order.

#include <span>

#include "board/board.h"
#include "board/boot/boot_entries.h"
#include "board/boot/global_variables.h"
#include "board/chips.h"
#include "board/console/console_control.h"
#include "board/console/key_codes.h"
#include "board/console/keypad.h"
#include "board/console/pointer_device.h"
#include "board/flash/boot_mode.h"
#include "board/flash/flash_driver.h"
#include "board/flash/running_firmware.h"
#include "board/forms/driver/forms_driver.h"
#include "board/legacy/legacy_bios.h"
#include "board/log.h"
#include "board/monitor/dram_profiles.h"
#include "board/monitor/fan_chip.h"
#include "board/monitor/processor_and_memory.h"
#include "board/monitor/sensors.h"
#include "board/network/network_drivers.h"
#include "board/pictures/image_resource.h"
#include "board/post/console_font.h"
#include "board/post/post_defaults.h"
#include "board/post/post_report.h"
#include "board/post/version.h"
#include "board/processor/overclocking.h"
#include "board/security/drive_lock.h"
#include "board/security/security_drivers.h"
#include "board/signal_log.h"
#include "board/storage/storage_wiring.h"
#include "board/switches.h"
#include "uefi/handle.h"

namespace board {
namespace {

enum DriverFlags : uint8_t {
  /// Started only when the switch "<name>" is on.
  kOptional = 1,
  /// Looks at every device, so a fast boot goes without it.
  kEveryDevice = 2,
  /// Looks at the devices that are there, so it runs again when a fast boot has not booted.
  kEachDevice = 4,
};

struct Driver {
  /// The switch "no-<name>" leaves the driver out.
  const char* name;
  EFI_IMAGE_ENTRY_POINT entry;
  uint8_t flags = 0;
};

/// Makes an entry point of a start function that needs no image handle.
template <EFI_STATUS (*Start)()>
EFI_STATUS Plain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
  return Start();
}

/// These run before the setup browser's entry. Variables and HII exist; devices do not.
constexpr Driver kEarlyDrivers[] = {
    {"pictures", ImageResourceEntry},
    {"signal-log", Plain<StartSignalLog>},
    {"global-variables", Plain<SetGlobalVariables>},
    {"forms", Plain<StartFormsDriver>},
    {"processor-and-memory", Plain<StartProcessorAndMemory>},
    {"dram-profiles", Plain<InstallDramProfiles>},
    {"storage-wiring", Plain<InstallStorageWiring>},
    {"hardware-monitor", Plain<InstallHardwareMonitor>},
    {"fan-chip", Plain<StartFanChip>},
    {"sensors", Plain<InstallSensors>},
    {"post-defaults", Plain<SetPostDefaults>},
    {"version", Plain<InstallFirmwareVersion>},
    {"running-firmware", Plain<PublishRunningFirmware>},
    {"flash", Plain<InstallResidentFlashDriver>},
    {"pointer", Plain<InstallPointerDevice>},
    {"password-policy", Plain<InstallPasswordPolicy>},
    {"hash", Plain<InstallHashService>},
    {"tpm", Plain<InstallTpmState>},
    {"overclocking", Plain<InstallOverclockingServices>},
    {"default-keys", Plain<PublishDefaultKeys>},
};

/// These run once every device is connected, just before POST.
constexpr Driver kDeviceDrivers[] = {
    {"flash-update-boot", Plain<BootForFlashUpdate>, kOptional | kEveryDevice},
    {"recovery-boot", Plain<BootForRecovery>, kOptional | kEveryDevice},
    {"key-codes", Plain<InstallKeyCodes>},
    {"keypad", Plain<InstallKeypad>, kOptional},
    {"legacy-bios", Plain<InstallLegacyBios>, kOptional},
    {"network", Plain<StartNetworkDrivers>, kEveryDevice},
    {"boot-entries", Plain<RefreshBootEntries>, kEveryDevice},
    {"option-places", Plain<UpdateOptionPlaces>, kEveryDevice},
    // After the entries, so that a locked disk keeps its own.
    {"drive-locks", Plain<InstallDriveLocks>, kEachDevice},
    {"console-font", Plain<InstallConsoleFont>},
    {"post-report", Plain<ShowPostReport>, kEveryDevice},
    // Last, because its arrival makes the setup browser draw the POST screen.
    {"console-control", Plain<InstallConsoleControl>},
};

void Start(std::span<const Driver> drivers, EFI_HANDLE image,
           DeviceDrivers which = DeviceDrivers::All) {
  for (const auto& [name, entry, flags] : drivers) {
    if ((which == DeviceDrivers::ForFastBoot && (flags & kEveryDevice)) ||
        (which == DeviceDrivers::AfterFastBoot && !(flags & (kEveryDevice | kEachDevice)))) {
      continue;
    }
    const bool wanted =
        flags & kOptional ? SwitchedOn(name) : !SwitchedOn(std::string("no-") + name);
    if (!wanted) continue;
    const EFI_STATUS status = entry(image, gST);
    if (EFI_ERROR(status)) Log("board: %a did not start: %r", name, status);
  }
}

}  // namespace

EFI_STATUS StartDrivers(EFI_HANDLE image) {
  static constexpr ChipModelProtocol kChipModels{FindChip};
  // First, so that the board's own drivers reach the models too.
  RETURN_IF_ERROR(uefi::Publish(&kChipModels));
  Start(kEarlyDrivers, image);
  return EFI_SUCCESS;
}

void StartDeviceDrivers(EFI_HANDLE image, DeviceDrivers which) {
  Start(kDeviceDrivers, image, which);
}

}  // namespace board
