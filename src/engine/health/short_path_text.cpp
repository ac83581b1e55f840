#include "engine/health/short_path_text.h"

#include "uefi/format.h"

namespace engine {
namespace {

using uefi::Format;
using uefi::NodeKind;

constexpr uint8_t kOldEndType = 0xFF;

std::u16string HardDriveText(const uefi::HardDriveNode drive) {
  const uint32_t partition = drive.partition_number;
  uefi::ByteReader signature(drive.signature);
  switch (drive.signature_type) {
    case uefi::HardDriveNode::kMbr:
      return Format(u"HD(Part%d,Sig%08X)", partition, signature.U32());
    case uefi::HardDriveNode::kGpt:
      return Format(u"HD(Part%d,Sig%g)", partition, signature.Read<EFI_GUID>());
    default:
      return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", partition, drive.partition_format,
                    drive.signature_type);
  }
}

std::u16string UnknownNodeText(const uefi::DevicePathNode& node) {
  return Format(u"DevicePath(Type %x, SubType %x)", node.type(), static_cast<uint8_t>(node.kind));
}

/// Wrong, and not to be used, when `in` has failed afterwards.
std::u16string KnownNodeText(const uefi::DevicePathNode& node, uefi::ByteReader& in) {
  switch (node.kind) {
    case NodeKind::Pci: {
      const auto pci = in.Read<uefi::PciNode>();
      return Format(u"PCI(%X|%X)\\", pci.device, pci.function);
    }
    case NodeKind::Atapi: {
      const char* channel = in.U8() ? "Sec" : "Pri";
      return Format(u"ATA(%s,%s)\\", channel, in.U8() ? "Sl" : "Ma");
    }
    case NodeKind::Scsi: {
      const uint16_t target = in.U16();
      return Format(u"SCSI(%x,%x)\\", target, in.U16());
    }
    case NodeKind::Usb: {
      const auto usb = in.Read<uefi::UsbNode>();
      return Format(u"USB(%x,%x)\\", usb.parent_port, usb.interface);
    }
    case NodeKind::PcCard: return Format(u"Pccard(Socket %x)\\", in.U8());
    case NodeKind::HardwareVendor: return Format(u"VenHw(%g)\\", in.Read<EFI_GUID>());
    case NodeKind::MessagingVendor: return Format(u"VenMsg(%g)\\", in.Read<EFI_GUID>());
    case NodeKind::MediaVendor: return Format(u"VenMedia(%g)\\", in.Read<EFI_GUID>());
    case NodeKind::HardDrive: return HardDriveText(in.Read<uefi::HardDriveNode>());
    case NodeKind::CdRom: return Format(u"CDROM(Entry%x)\\", in.U32());
    case NodeKind::FilePath: return in.WideText();
    default: return UnknownNodeText(node);
  }
}

std::u16string NodeText(const uefi::DevicePathNode& node) {
  if (node.type() == ACPI_DEVICE_PATH || node.type() == END_DEVICE_PATH_TYPE) return {};
  if (node.type() == kOldEndType) return u"|";
  uefi::ByteReader in(node.data);
  const std::u16string text = KnownNodeText(node, in);
  return in.ok() ? text : UnknownNodeText(node);
}

}  // namespace

std::u16string DevicePathToShortText(const uefi::DevicePath& path) {
  std::u16string text;
  for (const uefi::DevicePathNode& node : path.Nodes()) text += NodeText(node);
  return text;
}

}  // namespace engine
