#include "engine/hii_strings.h"

#include "engine/engine_state.h"
#include "engine/hii_protocols.h"
#include "engine/languages.h"
#include "engine/package_strings.h"
#include "engine/support_routines.h"
#include "uefi/pool.h"
#include "uefi/text.h"

namespace engine {
namespace {

EFI_HII_HANDLE Resolve(EFI_HII_HANDLE handle) {
  return handle == kOwnStrings ? OwnHiiHandle : handle;
}

std::optional<std::u16string> ReadEnglish(EFI_HII_HANDLE handle, uint16_t id) {
  auto text = ReadStringSized(handle, id, "en-US");
  if (!text) return std::nullopt;
  return std::move(*text);
}

/// Gives the text that identifier in the languages after the first, except `skipped`. Returns the
/// first language that refuses.
const LanguageInfo* SetInOtherLanguages(EFI_HII_HANDLE handle, uint16_t id,
                                        std::u16string_view text, const LanguageInfo* skipped) {
  for (const LanguageInfo& language : Languages().subspan(1)) {
    if (&language != skipped && PutHiiString(handle, id, language.code, text) == kNoString) {
      return &language;
    }
  }
  return nullptr;
}

}  // namespace

std::optional<std::u16string> GetHiiString(EFI_HII_HANDLE handle, uint16_t id,
                                           std::string_view language) {
  if (id == kNoString || EFI_ERROR(LocateHiiProtocols())) return std::nullopt;
  if (language.empty()) language = CurrentLanguage();
  if (language.empty()) return std::nullopt;

  auto text = ReadHiiStringForLanguage(Resolve(handle), id, language);
  if (text) return std::move(*text);
  return ReadEnglish(Resolve(handle), id);
}

EFI_STATUS GetHiiStringBuffer(EFI_HII_HANDLE handle, uint16_t id, uefi::PoolBuffer& buffer) {
  if (EFI_ERROR(LocateHiiProtocols())) return EFI_NOT_FOUND;
  handle = Resolve(handle);
  const std::string language(CurrentLanguage());
  size_t size = buffer.size();
  const auto read = [&] {
    return ReadHiiStringInto(handle, id, language, &size,
                             reinterpret_cast<char16_t*>(buffer.data()));
  };
  EFI_STATUS status = read();
  if (status != EFI_BUFFER_TOO_SMALL) return status;
  buffer = uefi::PoolBuffer();
  uefi::Result<uefi::PoolBuffer> grown = uefi::PoolBuffer::Allocate(size);
  if (!grown) return EFI_OUT_OF_RESOURCES;
  buffer = *std::move(grown);
  return read();
}

uint16_t PutHiiString(EFI_HII_HANDLE handle, uint16_t id, std::string_view language,
                      std::u16string_view text) {
  if (EFI_ERROR(LocateHiiProtocols())) return kNoString;
  handle = Resolve(handle);
  const auto supported = GetSupportedLanguages(handle);
  const auto best = supported ? ChooseBestLanguage(*supported, {language}) : std::nullopt;
  if (!best) return kNoString;

  std::u16string terminated(text);
  const EFI_STATUS status = id != 0 ? Hii.string->SetString(Hii.string, handle, id, best->c_str(),
                                                            terminated.c_str(), nullptr)
                                    : Hii.string->NewString(Hii.string, handle, &id, best->c_str(),
                                                            nullptr, terminated.c_str(), nullptr);
  // Passwords travel to their drivers this way.
  ZeroAndFreeString(terminated);
  return EFI_ERROR(status) ? kNoString : id;
}

uint16_t AddHiiStringAllLanguages(EFI_HII_HANDLE handle, uint16_t id, std::u16string_view text) {
  if (Languages().empty()) LoadLanguageList();
  for (const LanguageInfo& language : Languages()) {
    const uint16_t result = PutHiiString(handle, id, language.code, text);
    if (result != kNoString) id = result;
  }
  return id;
}

uint16_t NewStringAllLanguages(EFI_HII_HANDLE handle, std::u16string_view text) {
  if (Languages().empty()) LoadLanguageList();
  if (Languages().empty()) return kNoString;
  const uint16_t first_id = PutHiiString(handle, 0, Languages().front().code, text);
  if (first_id == kNoString) return kNoString;

  // A language that refuses the identifier makes a new one. Each gets one such turn at most.
  uint16_t id = first_id;
  const LanguageInfo* maker = nullptr;
  for (size_t turn = 0; turn < Languages().size(); ++turn) {
    maker = SetInOtherLanguages(handle, id, text, maker);
    if (!maker) {
      if (id != first_id) PutHiiString(handle, id, Languages().front().code, text);
      return id;
    }
    id = PutHiiString(handle, 0, maker->code, text);
    if (id == kNoString) break;
  }
  return first_id;
}

}  // namespace engine
