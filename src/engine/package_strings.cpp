#include "engine/package_strings.h"

#include <algorithm>
#include <array>
#include <span>

#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/text.h"

namespace engine {
namespace {

constexpr std::string_view kEnglish = "en-US";

/// Room on the stack for a package list's languages, and for a string: enough for nearly every
/// read, which then needs no buffer from the pool and one call of the string protocol, not two.
constexpr size_t kLanguagesRoom = 256;
constexpr size_t kStringRoom = 512;

std::string platform_language;

/// Takes the first tag off a list of languages.
std::string_view TakeTag(std::string_view& list) {
  const std::string_view tag = list.substr(0, list.find(';'));
  list.remove_prefix(std::min(tag.size() + 1, list.size()));
  return tag;
}

std::optional<std::string> BestTagFor(std::string_view candidate, std::string_view supported) {
  std::optional<std::string> best;
  while (!supported.empty()) {
    const std::string_view tag = TakeTag(supported);
    const size_t common =
        std::mismatch(candidate.begin(), candidate.end(), tag.begin(), tag.end()).first -
        candidate.begin();
    if (common == 0) continue;
    if (common == candidate.size()) return std::string(tag);
    if (candidate.find('-') <= common) best = tag;
  }
  return best;
}

/// The text in the first `size` bytes of `buffer`, up to its terminator.
std::u16string TextIn(std::span<const char16_t> buffer, size_t size) {
  const std::u16string_view text(buffer.data(), std::min(size / sizeof(char16_t), buffer.size()));
  return std::u16string(text.substr(0, text.find(u'\0')));
}

EFI_STATUS GetStringIn(EFI_HII_HANDLE handle, uint16_t id, const std::string& language,
                       size_t* size, char16_t* buffer) {
  auto* strings = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  if (!strings) return EFI_NOT_FOUND;
  return strings->GetString(strings, language.c_str(), handle, id, buffer, size, nullptr);
}

/// GetString in the best language, or else in any language of the list that has the string.
template <typename Read>
EFI_STATUS ReadInBestLanguage(EFI_HII_HANDLE handle, std::string_view language, Read read) {
  const std::optional<std::string> supported = GetSupportedLanguages(handle);
  if (!supported) return EFI_NOT_FOUND;
  const std::optional<std::string> best =
      ChooseBestLanguage(*supported, {language, GetPlatformLangAscii(), kEnglish, *supported});
  if (!best) return EFI_NOT_FOUND;

  EFI_STATUS status = read(*best);
  for (std::string_view rest = *supported; status == EFI_INVALID_LANGUAGE && !rest.empty();) {
    status = read(std::string(TakeTag(rest)));
  }
  return status;
}

}  // namespace

const std::string& GetPlatformLangAscii(bool read_again) {
  if (read_again || platform_language.empty()) {
    const auto value = uefi::kPlatformLang.Read();
    platform_language = value ? uefi::AsciiTextIn(*value) : kEnglish;
  }
  return platform_language;
}

std::optional<std::string> GetSupportedLanguages(EFI_HII_HANDLE handle) {
  auto* strings = uefi::Locate<EFI_HII_STRING_PROTOCOL>();
  if (!strings) return std::nullopt;
  std::array<char, kLanguagesRoom> room{};
  size_t size = room.size();
  const EFI_STATUS status = strings->GetLanguages(strings, handle, room.data(), &size);
  if (!EFI_ERROR(status)) {
    return uefi::AsciiTextIn(uefi::BytesOf(room).first(std::min(size, room.size())));
  }
  if (status != EFI_BUFFER_TOO_SMALL) return std::nullopt;

  const auto list = uefi::PoolBuffer::Allocate(size);
  if (!list || EFI_ERROR(strings->GetLanguages(strings, handle,
                                               reinterpret_cast<char*>(list->data()), &size))) {
    return std::nullopt;
  }
  if (!uefi::PoolHasRoom(size + 1, 1)) return std::nullopt;
  return uefi::AsciiTextIn(list->bytes().first(std::min(size, list->size())));
}

std::optional<std::string> ChooseBestLanguage(std::string_view supported,
                                              std::initializer_list<std::string_view> candidates) {
  for (std::string_view candidate : candidates) {
    if (auto tag = BestTagFor(TakeTag(candidate), supported)) return tag;
  }
  return std::nullopt;
}

uefi::Result<std::u16string> ReadHiiString(EFI_HII_HANDLE handle, uint16_t id) {
  return ReadHiiStringForLanguage(handle, id, GetPlatformLangAscii(/*read_again=*/true));
}

uefi::Result<std::u16string> ReadStringSized(EFI_HII_HANDLE handle, uint16_t id,
                                             const std::string& language) {
  std::array<char16_t, kStringRoom> room{};
  size_t size = sizeof room;
  EFI_STATUS status = GetStringIn(handle, id, language, &size, room.data());
  if (!EFI_ERROR(status)) return TextIn(room, size);
  if (status != EFI_BUFFER_TOO_SMALL) return uefi::Error{status};

  uefi::Result<uefi::PoolBuffer> buffer = uefi::PoolBuffer::Allocate(size);
  if (!buffer) return buffer.error();
  auto* text = reinterpret_cast<char16_t*>(buffer->data());
  status = GetStringIn(handle, id, language, &size, text);
  if (EFI_ERROR(status)) return uefi::Error{status};
  // Longer than the room on the stack, so as long as the package says.
  if (!uefi::PoolHasRoom(size / sizeof(char16_t) + 1, sizeof(char16_t))) {
    return uefi::Error{EFI_OUT_OF_RESOURCES};
  }
  return TextIn({text, buffer->size() / sizeof(char16_t)}, size);
}

uefi::Result<std::u16string> ReadHiiStringForLanguage(EFI_HII_HANDLE handle, uint16_t id,
                                                      std::string_view language) {
  uefi::Result<std::u16string> text = uefi::Error{EFI_NOT_FOUND};
  const EFI_STATUS status = ReadInBestLanguage(handle, language, [&](const std::string& tag) {
    text = ReadStringSized(handle, id, tag);
    return text.status();
  });
  if (EFI_ERROR(status)) return uefi::Error{status};
  return text;
}

EFI_STATUS ReadHiiStringInto(EFI_HII_HANDLE handle, uint16_t id, std::string_view language,
                             size_t* size, char16_t* buffer) {
  return ReadInBestLanguage(handle, language, [&](const std::string& tag) {
    return GetStringIn(handle, id, tag, size, buffer);
  });
}

}  // namespace engine
