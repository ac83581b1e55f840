#include "update/prompts.h"

#include "gui/pages/dialogs/message_box.h"
#include "platform/hardware.h"
#include "strings/driver.h"
#include "uefi/system_table.h"

namespace update {
namespace {

constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kPostCodeResetFailed = 0x55;

}  // namespace

void Tell(uint16_t text) { gui::ShowGraphicalMessageBoxIds(str::QivFlashName, text); }

bool Ask(uint16_t title, const std::u16string& text) {
  return gui::ShowGraphicalMessageBoxIdText(title, text, gui::MessageBoxType::YesNo) ==
         platform::kAnswerOk;
}

void ColdReset() {
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  for (;;) platform::WritePort8(kPostCodePort, kPostCodeResetFailed);
}

}  // namespace update
