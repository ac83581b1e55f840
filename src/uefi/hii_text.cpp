#include "uefi/hii_text.h"

#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/text.h"

namespace uefi {

EFI_STATUS SetStringInAllLanguages(EFI_HII_HANDLE handle, uint16_t id, const std::u16string& text) {
  auto* strings = Locate<EFI_HII_STRING_PROTOCOL>();
  if (!strings) return EFI_NOT_FOUND;
  const auto list = FetchSized([&](size_t* size, void* codes) {
    return strings->GetLanguages(strings, handle, static_cast<char*>(codes), size);
  });
  if (!list) return list.status();

  const std::string languages = AsciiTextIn(list->bytes());
  for (size_t start = 0; start < languages.size();) {
    const std::string language = languages.substr(start, languages.find(';', start) - start);
    RETURN_IF_ERROR(
        strings->SetString(strings, handle, id, language.c_str(), text.c_str(), nullptr));
    start += language.size() + 1;
  }
  return EFI_SUCCESS;
}

}  // namespace uefi
