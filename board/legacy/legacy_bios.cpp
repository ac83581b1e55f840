#include "board/legacy/legacy_bios.h"

#include <algorithm>

#include "board/log.h"
#include "platform/boot_manager.h"
#include "platform/engine_variables.h"
#include "platform/legacy_groups.h"
#include "uefi/handle.h"
#include "uefi/protocol/block_io.h"
#include "uefi/protocol/legacy_bios.h"

namespace board {
namespace {

using platform::LegacyGroup;

struct DeviceClass {
  uint16_t type;
  const char16_t* name;
};

constexpr DeviceClass kClasses[] = {
    {BBS_HARDDISK, u"Hard Drive"}, {BBS_CDROM, u"CD/DVD Drive"}, {BBS_USB, u"USB"}};

std::vector<BBS_TABLE> devices;

void FindDevices() {
  constexpr uint32_t kOpticalBlockSize = 2048;
  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    const EFI_BLOCK_IO_MEDIA& media = *uefi::ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(handle)->Media;
    if (media.LogicalPartition || !media.MediaPresent) continue;

    BBS_TABLE& device = devices.emplace_back();
    device.BootPriority = BBS_UNPRIORITIZED_ENTRY;
    device.Handle = handle;
    device.DeviceType = uefi::DevicePath::Of(handle).Contains(uefi::NodeKind::Usb) ? BBS_USB
                        : media.BlockSize == kOpticalBlockSize                     ? BBS_CDROM
                                                                                   : BBS_HARDDISK;
  }
}

LegacyGroup GroupOf(uint16_t type) {
  LegacyGroup group{.type = type, .entries = {}};
  for (size_t index = 0; index < devices.size(); ++index) {
    if (devices[index].DeviceType == type) group.entries.push_back(static_cast<uint16_t>(index));
  }
  return group;
}

bool HaveSameDevices(const LegacyGroup& a, const LegacyGroup& b) {
  return a.type == b.type && a.entries.size() == b.entries.size() &&
         std::all_of(a.entries.begin(), a.entries.end(),
                     [&](uint16_t entry) { return b.Contains(platform::BbsIndexOf(entry)); });
}

EFI_STATUS GetBbsInfo(EFI_LEGACY_BIOS_PROTOCOL*, uint16_t* hdd_count, HDD_INFO** hdd_info,
                      uint16_t* bbs_count, BBS_TABLE** bbs_table) {
  *hdd_count = 0;
  *hdd_info = nullptr;
  *bbs_count = static_cast<uint16_t>(devices.size());
  *bbs_table = devices.data();
  return EFI_SUCCESS;
}

/// Takes the best-ranked device of the path's type, or of any type without a path. The device loses
/// its rank, so that the next call goes on to the next one.
EFI_STATUS LegacyBoot(EFI_LEGACY_BIOS_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL* path, uint32_t,
                      void*) {
  const auto wanted = uefi::DevicePath::CopyOf(path).Find<uefi::BbsNode>();
  BBS_TABLE* best = nullptr;
  for (BBS_TABLE& device : devices) {
    if (device.BootPriority >= BBS_DO_NOT_BOOT_FROM ||
        (wanted && wanted->device_type != device.DeviceType))
      continue;
    if (!best || device.BootPriority < best->BootPriority) best = &device;
  }
  if (!best) {
    Log("legacy boot: no device");
    return EFI_NOT_FOUND;
  }
  Log("legacy boot: device %d, priority %d", best - devices.data(), uint16_t{best->BootPriority});
  best->BootPriority = BBS_UNPRIORITIZED_ENTRY;
  return EFI_DEVICE_ERROR;
}

}  // namespace

EFI_STATUS RefreshLegacyDevOrder() {
  const std::vector<LegacyGroup> stored =
      platform::ReadLegacyGroups(platform::kLegacyDevOrder.Read().value_or({})).groups;
  uefi::Bytes order;
  uefi::Bytes defaults;
  for (const DeviceClass& device_class : kClasses) {
    const LegacyGroup found = GroupOf(device_class.type);
    if (found.entries.empty()) continue;
    const auto known = std::find_if(stored.begin(), stored.end(), [&](const LegacyGroup& group) {
      return HaveSameDevices(group, found);
    });
    (known != stored.end() ? *known : found).AppendTo(order);
    found.AppendTo(defaults);
  }
  if (order.empty()) return EFI_SUCCESS;
  RETURN_IF_ERROR(platform::kLegacyDevOrder.Write(order));
  return platform::kDefaultLegacyDevOrder.Write(defaults);
}

EFI_STATUS InstallLegacyBios() {
  static EFI_LEGACY_BIOS_PROTOCOL protocol{};
  protocol.LegacyBoot = LegacyBoot;
  protocol.GetBbsInfo = GetBbsInfo;
  FindDevices();
  RETURN_IF_ERROR(RefreshLegacyDevOrder());
  return uefi::Publish(&protocol);
}

std::vector<BootableDevice> LegacyDeviceClasses() {
  std::vector<BootableDevice> options;
  for (const auto& [type, name] : kClasses) {
    if (GroupOf(type).entries.empty()) continue;
    uefi::Bytes node = uefi::ToBytes(uefi::BytesOf(uefi::BbsNode{type, 0}));
    node.push_back(0);  // An empty description.
    options.push_back({name, uefi::DevicePath().Append(uefi::NodeKind::Bbs, node)});
  }
  return options;
}

}  // namespace board
