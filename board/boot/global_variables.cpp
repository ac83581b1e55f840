#include "board/boot/global_variables.h"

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

}  // namespace

EFI_STATUS SetGlobalVariables() {
  const EFI_STATUS results[] = {uefi::kPlatformLangCodes.WriteAs(kLanguages),
                                SetIfAbsent(uefi::kPlatformLang, kDefaultLanguage),
                                SetIfAbsent(uefi::kTimeout, kDefaultTimeoutSeconds)};
  for (const EFI_STATUS status : results) {
    if (EFI_ERROR(status)) return status;
  }
  return EFI_SUCCESS;
}

}  // namespace board
