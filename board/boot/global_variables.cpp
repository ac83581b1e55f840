#include "board/boot/global_variables.h"

#include "uefi/variable.h"

namespace board {
namespace {

constexpr uefi::Variable kPlatformLangCodes{u"PlatformLangCodes", EFI_GLOBAL_VARIABLE,
                                            uefi::kVolatileRuntime};
constexpr uefi::Variable kPlatformLang{u"PlatformLang", EFI_GLOBAL_VARIABLE};
constexpr uefi::Variable kTimeout{u"Timeout", EFI_GLOBAL_VARIABLE};

constexpr char kLanguages[] = "en-US;fr-FR;zh-cht;chs;ja-JP;de-DE;es-ES;ru-RU;ko-KR";
constexpr char kDefaultLanguage[] = "en-US";
constexpr uint16_t kDefaultTimeoutSeconds = 3;

template <typename T>
EFI_STATUS SetIfAbsent(const uefi::Variable& variable, const T& value) {
  return variable.Exists() ? EFI_SUCCESS : variable.WriteAs(value);
}

}  // namespace

EFI_STATUS SetGlobalVariables() {
  const EFI_STATUS results[] = {kPlatformLangCodes.WriteAs(kLanguages),
                                SetIfAbsent(kPlatformLang, kDefaultLanguage),
                                SetIfAbsent(kTimeout, kDefaultTimeoutSeconds)};
  for (const EFI_STATUS status : results) {
    if (EFI_ERROR(status)) return status;
  }
  return EFI_SUCCESS;
}

}  // namespace board
