/*
 * Publishes a string collation protocol that ignores the case of ASCII letters, using one static
 * object for both the old and the new protocol GUID.
 */
#include <fnmatch.h>

#include "sandbox/services.h"
#include "uefi/handle.h"
#include "uefi/protocol/unicode_collation.h"
#include "uefi/text.h"

namespace sandbox {

void InstallCollation() {
  using Self = EFI_UNICODE_COLLATION_PROTOCOL;
  static EFI_UNICODE_COLLATION2_PROTOCOL collation{{
      .StriColl = [](Self*, const char16_t* a, const char16_t* b) -> int64_t {
        return uefi::ToUpperAscii(a).compare(uefi::ToUpperAscii(b));
      },
      .MetaiMatch =
          [](Self*, const char16_t* text, const char16_t* pattern) {
            // fnmatch returns 0 for a match. FNM_NOESCAPE makes a backslash an ordinary character,
            // as paths need, and FNM_CASEFOLD lets "*.EFI" match "boot.efi".
            return fnmatch(uefi::Narrow(pattern).c_str(), uefi::Narrow(text).c_str(),
                           FNM_CASEFOLD | FNM_NOESCAPE) == 0;
          },
      .StrLwr =
          [](Self*, char16_t* text) {
            for (; *text != u'\0'; ++text) *text = uefi::ToLowerAscii(*text);
          },
      .StrUpr =
          [](Self*, char16_t* text) {
            for (; *text != u'\0'; ++text) *text = uefi::ToUpperAscii(*text);
          },
      .FatToStr = nullptr,
      .StrToFat = nullptr,
      .SupportedLanguages = "en",
  }};
  uefi::Publish(&collation);
  // The old protocol is the first part of the new one, so the same object serves callers that look
  // for either.
  uefi::Publish<Self>(&collation);
}

}  // namespace sandbox
