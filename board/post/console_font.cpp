#include "board/post/console_font.h"

#include "generated/console_font.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/protocol/hii_database.h"

namespace board {

EFI_STATUS InstallConsoleFont() {
  constexpr EFI_GUID kPackageList = "9B1E6F52-7C3D-4A90-8F24-D5A1C0E37B68"_guid;
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  if (!database) return EFI_NOT_FOUND;
  const uefi::Bytes list = uefi::MakePackageList(kPackageList, {resources::ConsoleFontPackage()});
  EFI_HII_HANDLE handle = nullptr;
  return database->NewPackageList(database, uefi::AsPackageList(list), nullptr, &handle);
}

}  // namespace board
