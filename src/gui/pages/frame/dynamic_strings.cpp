#include "gui/pages/frame/dynamic_strings.h"

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "uefi/hii_text.h"

namespace gui {

EFI_STATUS SetHiiStringText(EFI_HII_HANDLE handle, uint16_t id, std::u16string text) {
  constexpr size_t kLongestText = 1023;
  if (text.size() > kLongestText) text.resize(kLongestText);
  if (handle == engine::kOwnStrings) handle = engine::OwnHiiHandle;
  return uefi::SetStringInAllLanguages(handle, id, text);
}

}  // namespace gui
