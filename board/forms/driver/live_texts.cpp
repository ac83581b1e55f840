#include "board/forms/driver/live_texts.h"

#include "board/forms/driver/forms_driver.h"
#include "platform/build_settings.h"
#include "strings/board.h"
#include "uefi/format.h"
#include "uefi/hii_text.h"

namespace board {

void SetText(uint16_t id, const std::u16string& text) {
  uefi::SetStringInAllLanguages(BoardFormsHandle(), id, text);
}

void ShowSystemInformation() {
  const platform::BuildSettings& build = platform::kBuildSettings;
  SetText(str::BoardModelValue, uefi::Format(u"%a", build.board_name));
  SetText(str::BiosVersionValue,
          uefi::Format(u"%a%a (%a)", build.version_major, build.version_minor, build.build_date));
}

}  // namespace board
