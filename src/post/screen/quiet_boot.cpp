#include "post/screen/quiet_boot.h"

#include "platform/passwords.h"
#include "uefi/byte_reader.h"

namespace post {

QuietBootSetting ReadQuietBootSetting() {
  const auto settings =
      uefi::ReadAt<platform::ZebKwoSetup>(platform::ZebKwoSetup::kVariable.Read().value_or({}));
  return settings ? QuietBootSetting{settings->quiet_boot} : QuietBootSetting::TextScreen;
}

}  // namespace post
