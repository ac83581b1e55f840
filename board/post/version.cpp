#include "board/post/version.h"

#include "platform/firmware_version.h"
#include "uefi/handle.h"

namespace board {
namespace {

constexpr char kSetupVersionText[] = "2.18.1300.2019";

EFI_STATUS GetText(size_t item, const char** text, size_t* size) {
  if (!text || !size) return EFI_INVALID_PARAMETER;
  if (item != platform::FirmwareVersionProtocol::kSetupVersion) return EFI_NOT_FOUND;
  *text = kSetupVersionText;
  *size = sizeof(kSetupVersionText);
  return EFI_SUCCESS;
}

constexpr platform::FirmwareVersionProtocol kProtocol{GetText};

}  // namespace

EFI_STATUS InstallFirmwareVersion() { return uefi::Publish(&kProtocol); }

}  // namespace board
