#include "post/screen/quiet_boot.h"

#include "platform/passwords.h"
#include "uefi/byte_reader.h"
#include "uefi/variable.h"

namespace post {

QuietBootSetting ReadQuietBootSetting() {
  using platform::ZebKwoSetup;
  constexpr uefi::Variable kSettings{ZebKwoSetup::kName, ZebKwoSetup::kGuid};
  const auto settings = uefi::ReadAt<ZebKwoSetup>(kSettings.Read().value_or({}));
  return settings ? QuietBootSetting{settings->quiet_boot} : QuietBootSetting::TextScreen;
}

}  // namespace post
