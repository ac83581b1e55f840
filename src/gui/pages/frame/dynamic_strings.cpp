#include "gui/pages/frame/dynamic_strings.h"

#include "engine/engine_state.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "uefi/pool.h"
#include "uefi/text.h"

namespace gui {

EFI_STATUS SetHiiStringText(EFI_HII_HANDLE handle, uint16_t id, std::u16string text) {
  constexpr size_t kLongestText = 1023;
  if (text.size() > kLongestText) text.resize(kLongestText);
  if (handle == engine::kOwnStrings) handle = engine::OwnHiiHandle;

  EFI_HII_STRING_PROTOCOL* strings = engine::Hii.string;
  const auto list = uefi::FetchSized([&](size_t* size, void* codes) {
    return strings->GetLanguages(strings, handle, static_cast<char*>(codes), size);
  });
  if (!list) return list.status();

  const std::string languages = uefi::AsciiTextIn(list->bytes());
  for (size_t start = 0; start < languages.size();) {
    const std::string language = languages.substr(start, languages.find(';', start) - start);
    RETURN_IF_ERROR(
        strings->SetString(strings, handle, id, language.c_str(), text.c_str(), nullptr));
    start += language.size() + 1;
  }
  return EFI_SUCCESS;
}

}  // namespace gui
