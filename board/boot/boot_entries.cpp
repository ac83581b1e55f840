#include "board/boot/boot_entries.h"

#include <algorithm>
#include <map>

#include "board/boot/boot_option.h"
#include "board/boot/bootable_devices.h"
#include "board/switches.h"
#include "platform/hdd_security.h"
#include "uefi/format.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/text.h"

namespace board {
namespace {

using uefi::DevicePath;
using uefi::kBootOrder;

/// The device paths, one after another, for which the board has made an entry. It tells a new
/// device from one whose entry the user has deleted.
constexpr uefi::Variable kOfferedDevices{u"OfferedBootDevices", kBoardGuid, uefi::kStoredBoot};

template <typename T>
bool Contains(const std::vector<T>& items, const T& item) {
  return std::find(items.begin(), items.end(), item) != items.end();
}

std::vector<DevicePath> ReadOfferedDevices() {
  const uefi::Bytes stored = kOfferedDevices.Read().value_or({});
  uefi::ByteReader reader(stored);
  std::vector<DevicePath> paths;
  while (const auto path = DevicePath::Parse(reader.Rest())) {
    paths.push_back(*path);
    reader.Skip(path->bytes().size());
  }
  return paths;
}

/// The path of each option, read once in a refresh: each device is looked for in the whole order,
/// which may name an option many times.
class OptionPaths {
 public:
  const DevicePath& Of(uint16_t number) {
    const auto [entry, added] = paths_.try_emplace(number);
    if (added) entry->second = BootOption(number).Path();
    return entry->second;
  }

  /// For an option that was created or deleted.
  void Forget(uint16_t number) { paths_.erase(number); }

 private:
  std::map<uint16_t, DevicePath> paths_;
};

auto FindEntry(std::vector<uint16_t>& order, const DevicePath& path, OptionPaths& paths) {
  return std::find_if(order.begin(), order.end(),
                      [&](uint16_t number) { return paths.Of(number) == path; });
}

EFI_STATUS AddEntry(std::vector<uint16_t>& order, const BootableDevice& device,
                    OptionPaths& paths) {
  uint16_t number = 0;
  while (Contains(order, number) || BootOption(number).variable().Exists()) ++number;
  const EFI_STATUS status = BootOption(number).Create(device.description, device.path);
  paths.Forget(number);
  if (EFI_ERROR(status)) return status;

  // The shell never fails to start, so a disk behind it would never be tried.
  const bool shell_is_last =
      !order.empty() && paths.Of(order.back()).Contains(uefi::NodeKind::FirmwareFile);
  order.insert(order.end() - (shell_is_last ? 1 : 0), number);
  return EFI_SUCCESS;
}

/// A locked disk shows no volume until its password is given, yet it is still there: after a fast
/// boot that gave up on it, say, or while its password has not been asked for.
bool IsOnLockedDisk(const DevicePath& path) {
  using platform::HddSecurityProtocol;
  const auto disk = uefi::LocateOnPath(HddSecurityProtocol::kGuid, path);
  auto* security = disk ? uefi::ProtocolOn<HddSecurityProtocol>(disk->handle) : nullptr;
  uint16_t status = 0;
  return security && !EFI_ERROR(security->GetStatus(security, &status)) &&
         (status & HddSecurityProtocol::kLocked);
}

void WithdrawEntry(std::vector<uint16_t>& order, const DevicePath& path, OptionPaths& paths) {
  const auto entry = FindEntry(order, path, paths);
  if (entry != order.end() && !EFI_ERROR(BootOption(*entry).variable().Delete())) {
    paths.Forget(*entry);
    order.erase(entry);
  }
}

}  // namespace

EFI_STATUS RefreshBootEntries() {
  const auto old_order = uefi::ReadArray<uint16_t>(kBootOrder.Read().value_or({}));
  const std::vector<DevicePath> offered_before = ReadOfferedDevices();

  std::vector<uint16_t> order = old_order;
  std::vector<DevicePath> offered;
  OptionPaths paths;
  for (const BootableDevice& device : FindBootableDevices()) {
    const bool known = Contains(offered_before, device.path) ||
                       FindEntry(order, device.path, paths) != order.end();
    if (known || !EFI_ERROR(AddEntry(order, device, paths))) offered.push_back(device.path);
  }
  for (const DevicePath& path : offered_before) {
    if (Contains(offered, path)) continue;
    if (IsOnLockedDisk(path)) {
      offered.push_back(path);
    } else {
      WithdrawEntry(order, path, paths);
    }
  }

  if (order != old_order) {
    const EFI_STATUS status = kBootOrder.Write(uefi::ElementBytes(order));
    if (EFI_ERROR(status)) return status;
  }
  if (offered == offered_before) return EFI_SUCCESS;
  uefi::Bytes stored;
  for (const DevicePath& path : offered) uefi::Append(stored, path.bytes());
  return kOfferedDevices.Write(stored);
}

}  // namespace board
