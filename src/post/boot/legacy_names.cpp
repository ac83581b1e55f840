#include "post/boot/legacy_names.h"

#include <iterator>

#include "engine/hii_strings.h"
#include "platform/hardware.h"
#include "post/boot/disks.h"
#include "strings/driver.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/block_io.h"
#include "uefi/text.h"

namespace post {
namespace {

using uefi::NodeKind;

constexpr size_t kMaxNameLength = 50;
constexpr char16_t kUnknown[] = u"Unknown";

/// A little-endian number in a node; the offset counts from the node's header.
struct NodeField {
  uint8_t offset = 0;
  uint8_t size = 0;

  uint64_t In(const uefi::DevicePathNode& node) const {
    const auto bytes = uefi::Slice(node.data, offset - sizeof(EFI_DEVICE_PATH_PROTOCOL), size);
    return bytes ? uefi::LoadLittleEndian(*bytes) : 0;
  }
};

/// A kind of node whose text is a format over up to two of its fields.
struct NodeText {
  NodeKind kind;
  uint16_t format;
  NodeField first = {};
  NodeField second = {};
};

constexpr NodeText kNodeTexts[] = {
    {NodeKind::Scsi, str::NodeScsi, {4, 2}, {6, 2}},                   // Target, LUN.
    {NodeKind::FibreChannel, str::NodeFibreChannel, {8, 8}, {16, 8}},  // WWN, LUN.
    {NodeKind::Ieee1394, str::Node1394},
    {NodeKind::Usb, str::NodeUsb, {4, 1}},                 // Parent port.
    {NodeKind::I2o, str::NodeI2o, {4, 4}},                 // Target.
    {NodeKind::InfiniBand, str::NodeInfiniBand, {40, 8}},  // Device.
    {NodeKind::MessagingVendor, str::NodeVendor},
    {NodeKind::Ipv4, str::NodeIpv4, {12, 2}},               // Local port.
    {NodeKind::Ipv6, str::NodeIpv6, {36, 2}},               // Local port.
    {NodeKind::Uart, str::NodeUart, {8, 8}},                // Baud rate.
    {NodeKind::LogicalUnit, str::NodeLogicalUnit, {4, 1}},  // LUN.
    {NodeKind::Sata, str::NodeSataPort, {4, 2}},            // Port.
    {NodeKind::Iscsi, str::NodeIscsi, {8, 8}},              // LUN.
};

/// Device 0 is the floppy drive; the master and the slave of each controller follow.
bool IsSataDrive(const BbsTable& table, size_t index) {
  constexpr size_t kSataCapabilitiesWord = 76;
  constexpr uint16_t kSataSpeeds = 0x0006;
  if (index == 0 || (index - 1) / 2 >= table.controllers.size()) return false;
  const uint16_t capabilities =
      table.controllers[(index - 1) / 2].IdentifyDrive[(index - 1) % 2][kSataCapabilitiesWord];
  return capabilities != 0xFFFF && (capabilities & kSataSpeeds);
}

std::optional<std::u16string> AtapiText(const uefi::DevicePathNode& node, bool sata) {
  constexpr NodeField kSecondary{4, 1};
  constexpr NodeField kSlave{5, 1};
  constexpr uint16_t kPlaces[] = {str::PrimaryMaster, str::PrimarySlave, str::SecondaryMaster,
                                  str::SecondarySlave};
  const uint64_t place = kSecondary.In(node) * 2 + kSlave.In(node);
  if (sata) return uefi::Format(engine::OwnText(str::NodeSata), place);
  if (place >= std::size(kPlaces)) return std::nullopt;
  return engine::OwnText(kPlaces[place]);
}

std::u16string MacText(const uefi::DevicePathNode& node) {
  constexpr size_t kAddressSize = 6;
  std::string digits;
  for (uint8_t byte : uefi::ByteReader(node.data).Take(kAddressSize)) {
    digits += uefi::Format("%02X", byte);
  }
  return uefi::Format(engine::OwnText(str::NodeMac), digits);
}

std::u16string UsbClassText(const uefi::DevicePathNode& node) {
  constexpr NodeField kDeviceClass{8, 1};
  constexpr uint64_t kPhysical = 5;
  constexpr uint64_t kMassStorage = 8;
  const uint64_t device_class = kDeviceClass.In(node);
  const uint16_t format = device_class == kPhysical      ? str::NodeUsbPhysical
                          : device_class == kMassStorage ? str::NodeUsbMassStorage
                                                         : str::NodeUsbClass;
  return uefi::Format(engine::OwnText(format), device_class);
}

std::optional<std::u16string> TextOf(const uefi::DevicePathNode& node, bool sata) {
  if (node.kind == NodeKind::Atapi) return AtapiText(node, sata);
  if (node.kind == NodeKind::MacAddress) return MacText(node);
  if (node.kind == NodeKind::UsbClass) return UsbClassText(node);
  for (const NodeText& text : kNodeTexts) {
    if (text.kind == node.kind) {
      return uefi::Format(engine::OwnText(text.format), text.first.In(node), text.second.In(node));
    }
  }
  return std::nullopt;
}

std::u16string TypeName(uint16_t device_type) {
  switch (device_type) {
    case BBS_FLOPPY: return engine::OwnText(str::LegacyFloppy);
    case BBS_HARDDISK: return engine::OwnText(str::LegacyHardDisk);
    case BBS_CDROM: return engine::OwnText(str::LegacyCdRom);
    case BBS_USB: return engine::OwnText(str::LegacyUsb);
    case BBS_EMBED_NETWORK: return engine::OwnText(str::LegacyEmbeddedNetwork);
    case BBS_BEV_DEVICE: return engine::OwnText(str::LegacyBev);
    default: return kUnknown;
  }
}

/// The description lies in real-mode memory.
std::optional<std::u16string> DescriptionOf(const BBS_TABLE& device) {
  const uint64_t address = uint64_t{device.DescStringSegment} * 16 + device.DescStringOffset;
  if (address == 0) return std::nullopt;
  std::u16string text;
  while (text.size() < kMaxNameLength) {
    const uint8_t character = platform::ReadMmio8(address + text.size());
    if (character == 0) break;
    text += character;
  }
  return text;
}

struct [[gnu::packed]] BbsDeviceNode {
  static constexpr NodeKind kKind = NodeKind::BbsDevice;
  uint8_t bus;
  uint8_t device;
  uint8_t function;
  uint64_t drive_number;
};

/// The path of the block device that stands for a drive without a handle; empty when none does.
uefi::DevicePath FindBlockDevice(const BBS_TABLE& drive) {
  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_BLOCK_IO_PROTOCOL>()) {
    uefi::DevicePath path = uefi::DevicePath::Of(handle);
    const std::optional<BbsDeviceNode> node = path.Find<BbsDeviceNode>();
    if (node && node->bus == drive.Bus && node->device == drive.Device &&
        node->function == drive.Function && node->drive_number == drive.AssignedDriveNumber) {
      return path;
    }
  }
  return {};
}

}  // namespace

std::optional<std::u16string> GetBbsDeviceName(const BbsTable& table, size_t index) {
  std::optional<std::u16string> name;
  const uefi::DevicePath path = table.PathOf(index);
  for (const uefi::DevicePathNode& node : path.Nodes()) {
    if (auto text = TextOf(node, IsSataDrive(table, index))) name = std::move(text);
  }
  return name;
}

std::u16string NameLegacyDevice(const BbsTable& table, size_t index) {
  const BBS_TABLE* device = table.Find(index);
  if (!device) return kUnknown;

  std::optional<std::u16string> name = DescriptionOf(*device);
  if (!name) {
    name = uefi::Format(u"%s %s", GetBbsDeviceName(table, index).value_or(kUnknown),
                        TypeName(device->DeviceType))
               .substr(0, kMaxNameLength);
  }

  uefi::DevicePath path = table.PathOf(index);
  if (path.empty() && device->DeviceType != BBS_CDROM) path = FindBlockDevice(*device);
  const std::optional<std::u16string> size = GetBootDeviceSizeText(path);
  if (!size) return *name;
  return uefi::Format(u"%s %s ", uefi::WithoutTrailingBlanks(*name), *size)
      .substr(0, kMaxNameLength - 1);
}

}  // namespace post
