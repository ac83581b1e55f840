#include "board/post/post_defaults.h"

#include "platform/passwords.h"
#include "platform/setup_variable.h"

namespace board {
namespace {

template <typename Record>
EFI_STATUS CreateIfAbsent(const Record& record) {
  return Record::kVariable.Exists() ? EFI_SUCCESS : Record::kVariable.WriteAs(record);
}

}  // namespace

EFI_STATUS SetPostDefaults() {
  platform::ZebKwoSetup settings{};
  settings.quiet_boot = 1;
  const EFI_STATUS status = CreateIfAbsent(settings);
  if (EFI_ERROR(status)) return status;

  platform::SIBoardItemControl items{};
  items.boot_menu_key = 1;
  items.show_setup_key_line = 1;
  items.hdd_master_password = 1;
  items.internet_update = 1;
  return CreateIfAbsent(items);
}

}  // namespace board
