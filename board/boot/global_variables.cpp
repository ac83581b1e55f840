#include "board/boot/global_variables.h"

#include <algorithm>

#include "uefi/global_variables.h"

namespace board {
namespace {

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kDefaultLanguage[] = "en-US";
constexpr uint16_t kDefaultTimeoutSeconds = 3;

template <typename T>
EFI_STATUS SetIfAbsent(const uefi::Variable& variable, const T& value) {
  return variable.Exists() ? EFI_SUCCESS : variable.WriteAs(value);
}

/// Writing flash takes long, so a value that is there already stays.
template <typename T>
EFI_STATUS SetUnlessEqual(const uefi::Variable& variable, const T& value) {
  const uefi::Bytes stored = variable.Read().value_or({});
  const uefi::ByteView wanted = uefi::BytesOf(value);
  return std::ranges::equal(stored, wanted) ? EFI_SUCCESS : variable.WriteAs(value);
}

}  // namespace

EFI_STATUS SetGlobalVariables() {
  const EFI_STATUS results[] = {SetUnlessEqual(uefi::kPlatformLangCodes, kLanguages),
                                SetIfAbsent(uefi::kPlatformLang, kDefaultLanguage),
                                SetIfAbsent(uefi::kTimeout, kDefaultTimeoutSeconds)};
  for (const EFI_STATUS status : results) {
    if (EFI_ERROR(status)) return status;
  }
  return EFI_SUCCESS;
}

}  // namespace board
