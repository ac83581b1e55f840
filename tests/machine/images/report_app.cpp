// A boot loader that logs how it was started. It then waits for ever, unless its load options say
// "return" or "fail".

#include "board/log.h"
#include "platform/passwords.h"
#include "tests/machine/images/main.h"
#include "uefi/event.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/protocol/loaded_image.h"
#include "uefi/text.h"

namespace test {

EFI_STATUS Main(EFI_HANDLE image, EFI_SYSTEM_TABLE*) {
  const auto* loaded = uefi::ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(image);
  const std::string options = uefi::AsciiTextIn(
      {static_cast<const uint8_t*>(loaded->LoadOptions), loaded->LoadOptionsSize});
  board::Log("loader: option %d, load options '%a', system access %d",
             uefi::kBootCurrent.ReadAs<uint16_t>().value_or(0xFFFF), options,
             platform::kSystemAccess.ReadAs<int8_t>().value_or(-1));
  if (options == "return") return EFI_SUCCESS;
  if (options == "fail") return EFI_LOAD_ERROR;
  while (true) uefi::Stall(uefi::Seconds(1));
}

}  // namespace test
