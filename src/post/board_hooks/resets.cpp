#include "post/board_hooks/resets.h"

#include "platform/board_services.h"
#include "platform/hardware.h"
#include "uefi/event.h"
#include "uefi/handle.h"

namespace post {
namespace {

bool PreservesSettings(const platform::AhciDevice& device) {
  constexpr uint16_t kRequiredFeature = 1 << 1;
  constexpr uint16_t kExcludingFeature = 1 << 2;
  return device.port != device.kNoPort && (device.device_type & device.kAtaDevice) &&
         (device.sata_features & (kRequiredFeature | kExcludingFeature)) == kRequiredFeature;
}

}  // namespace

void ResetRequestHook() {
  auto* request = uefi::Locate<platform::ResetRequestProtocol>();
  if (!request || !request->requested) return;
  request->requested = 0;
  gRT->ResetSystem(static_cast<EFI_RESET_TYPE>(request->reset_type), EFI_SUCCESS, 0, nullptr);
  while (true) uefi::Stall(uefi::Seconds(1));
}

void ClearCmosFlagHook() {
  constexpr uint16_t kIndexPort = 0x72;
  constexpr uint16_t kDataPort = 0x73;
  constexpr uint8_t kFlagRegister = 0x84;
  constexpr uint8_t kFlag = 1 << 1;
  platform::WritePort8(kIndexPort, kFlagRegister);
  platform::WritePort8(kDataPort, platform::ReadPort8(kDataPort) & ~kFlag);
}

void AtaSetFeaturesBeforeReset() {
  constexpr uint8_t kSetFeatures = 0xEF;
  constexpr uint8_t kDisableSataFeature = 0x90;
  constexpr uint16_t kSettingsPreservation = 6;
  platform::AtaCommandBlock command{};
  command.command = kSetFeatures;
  command.features = kDisableSataFeature;
  command.sector_count = kSettingsPreservation;

  for (EFI_HANDLE handle : uefi::HandlesWith<platform::AhciBusProtocol>()) {
    const auto* bus = uefi::ProtocolOn<platform::AhciBusProtocol>(handle);
    for (platform::AhciDevice* device = bus->first_device; device; device = device->next) {
      if (PreservesSettings(*device)) bus->ExecuteAtaCommand(device, &command);
    }
  }
}

}  // namespace post
