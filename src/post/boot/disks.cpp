#include "post/boot/disks.h"

#include <algorithm>
#include <iterator>

#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/block_io.h"

namespace post {
namespace {

using uefi::NodeKind;

const EFI_BLOCK_IO_MEDIA* MediaOf(EFI_HANDLE handle) {
  const auto* block_io = uefi::ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(handle);
  return block_io ? block_io->Media : nullptr;
}

bool IsPartition(EFI_HANDLE handle) {
  const EFI_BLOCK_IO_MEDIA* media = MediaOf(handle);
  return media && media->LogicalPartition;
}

std::optional<uefi::HardDriveNode> AsPartition(const std::optional<uefi::DevicePathNode>& node) {
  return node ? node->As<uefi::HardDriveNode>() : std::nullopt;
}

bool IsSamePartition(const uefi::HardDriveNode& a, const uefi::HardDriveNode& b) {
  return a.partition_number == b.partition_number && a.signature_type == b.signature_type &&
         std::equal(std::begin(a.signature), std::end(a.signature), b.signature);
}

}  // namespace

EFI_HANDLE TrimToWholeDisk(EFI_HANDLE handle) {
  EFI_HANDLE disk = handle;
  while (IsPartition(disk)) {
    const uefi::DevicePath parent = uefi::DevicePath::Of(disk).WithoutLastNode();
    if (parent.empty()) return handle;
    const auto found = uefi::LocateOnPath(EFI_BLOCK_IO_PROTOCOL::kGuid, parent);
    if (!found) return handle;
    disk = found->handle;
  }
  return disk;
}

std::optional<std::u16string> GetBootDeviceSizeText(const uefi::DevicePath& path) {
  constexpr NodeKind kDiskNodes[] = {NodeKind::Atapi, NodeKind::Usb, NodeKind::Sata,
                                     NodeKind::NvmeNamespace, NodeKind::BbsDevice};
  constexpr uint32_t kUnknownBlockSize = 0xFFFF;
  constexpr uint64_t kMegabyte = 1 << 20;

  if (std::none_of(std::begin(kDiskNodes), std::end(kDiskNodes),
                   [&](NodeKind kind) { return path.Contains(kind); })) {
    return std::nullopt;
  }
  const auto device = uefi::LocateOnPath(EFI_BLOCK_IO_PROTOCOL::kGuid, path);
  const EFI_BLOCK_IO_MEDIA* media = device ? MediaOf(TrimToWholeDisk(device->handle)) : nullptr;
  if (!media || !media->MediaPresent || media->BlockSize == kUnknownBlockSize) return std::nullopt;
  return uefi::Format(u" (%dMB) ", media->BlockSize * (media->LastBlock + 1) / kMegabyte);
}

bool IsShortFormPath(const uefi::DevicePath& path) {
  return !path.empty() && path.FirstNode()->kind == NodeKind::HardDrive;
}

std::optional<uefi::DevicePath> ExpandHardDrivePath(const uefi::DevicePath& path) {
  const std::optional<uefi::HardDriveNode> wanted = AsPartition(path.FirstNode());
  if (!wanted) return std::nullopt;

  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    if (!IsPartition(handle)) continue;
    uefi::DevicePath full = uefi::DevicePath::Of(handle);
    const std::optional<uefi::HardDriveNode> partition = AsPartition(full.LastNode());
    if (partition && IsSamePartition(*partition, *wanted))
      return full.Append(path.WithoutFirstNode());
  }
  return std::nullopt;
}

}  // namespace post
