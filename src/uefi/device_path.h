#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "uefi/base.h"
#include "uefi/byte_reader.h"

inline constexpr uint8_t HARDWARE_DEVICE_PATH = 0x01;
inline constexpr uint8_t ACPI_DEVICE_PATH = 0x02;
inline constexpr uint8_t MESSAGING_DEVICE_PATH = 0x03;
inline constexpr uint8_t MEDIA_DEVICE_PATH = 0x04;
inline constexpr uint8_t BBS_DEVICE_PATH = 0x05;
inline constexpr uint8_t END_DEVICE_PATH_TYPE = 0x7F;

namespace uefi {

/// A node's type in the high byte and its subtype in the low one.
enum class NodeKind : uint16_t {
  Pci = 0x0101,
  PcCard = 0x0102,
  MemoryMapped = 0x0103,
  HardwareVendor = 0x0104,
  Controller = 0x0105,
  Acpi = 0x0201,
  Atapi = 0x0301,
  Scsi = 0x0302,
  FibreChannel = 0x0303,
  Ieee1394 = 0x0304,
  Usb = 0x0305,
  I2o = 0x0306,
  InfiniBand = 0x0309,
  MessagingVendor = 0x030A,
  MacAddress = 0x030B,
  Ipv4 = 0x030C,
  Ipv6 = 0x030D,
  Uart = 0x030E,
  UsbClass = 0x030F,
  UsbWwid = 0x0310,
  LogicalUnit = 0x0311,
  Sata = 0x0312,
  Iscsi = 0x0313,
  NvmeNamespace = 0x0317,
  Uri = 0x0318,
  HardDrive = 0x0401,
  CdRom = 0x0402,
  MediaVendor = 0x0403,
  FilePath = 0x0404,
  FirmwareFile = 0x0406,
  FirmwareVolume = 0x0407,
  Bbs = 0x0501,
  BbsDevice = 0x0509,  ///< The firmware's own: marks the block device behind a legacy drive.
  EndInstance = 0x7F01,
  End = 0x7FFF,
};

// What follows the four-byte header in the nodes that we look into.
#pragma pack(push, 1)
struct PciNode {
  static constexpr NodeKind kKind = NodeKind::Pci;
  uint8_t function;
  uint8_t device;
};

struct AcpiNode {
  static constexpr NodeKind kKind = NodeKind::Acpi;
  static constexpr uint32_t kPciRoot = 0x0A0341D0;
  uint32_t hid;
  uint32_t uid;
};

struct UsbNode {
  static constexpr NodeKind kKind = NodeKind::Usb;
  uint8_t parent_port;
  uint8_t interface;
};

struct SataNode {
  static constexpr NodeKind kKind = NodeKind::Sata;
  uint16_t port;
  uint16_t multiplier_port;
  uint16_t lun;
};

struct HardDriveNode {
  static constexpr NodeKind kKind = NodeKind::HardDrive;
  static constexpr uint8_t kMbr = 1;
  static constexpr uint8_t kGpt = 2;
  uint32_t partition_number;
  uint64_t partition_start;
  uint64_t partition_size;
  uint8_t signature[16];
  uint8_t partition_format;
  uint8_t signature_type;
};
static_assert(sizeof(HardDriveNode) == 38);

/// A description in 8-bit text follows.
struct BbsNode {
  static constexpr NodeKind kKind = NodeKind::Bbs;
  uint16_t device_type;
  uint16_t status_flag;
};
#pragma pack(pop)

/// A view of one node. It lives as long as the path that it came from.
struct DevicePathNode {
  NodeKind kind;
  /// The bytes behind the header.
  ByteView data;

  uint8_t type() const { return static_cast<uint16_t>(kind) >> 8; }

  /// The node's fields, if it is of that kind and long enough.
  template <typename Node>
  std::optional<Node> As() const {
    return kind == Node::kKind ? ReadAt<Node>(data) : std::nullopt;
  }
};

/// A well-formed device path of our own, always closed by an end node.
class DevicePath {
 public:
  /// The path at the start of `bytes`; nothing when a node's length is wrong or the end is missing.
  static std::optional<DevicePath> Parse(ByteView bytes);
  /// A copy of a path that the firmware holds. Null gives the empty path, and a node shorter than
  /// its header ends the copy.
  static DevicePath CopyOf(const EFI_DEVICE_PATH_PROTOCOL* path);
  /// The bytes of that copy, for a caller who asks for its room first.
  static size_t SizeOfCopy(const EFI_DEVICE_PATH_PROTOCOL* path);
  /// The path of a handle; empty when it has none.
  static DevicePath Of(EFI_HANDLE handle);

  DevicePath();

  const EFI_DEVICE_PATH_PROTOCOL* get() const {
    return reinterpret_cast<const EFI_DEVICE_PATH_PROTOCOL*>(bytes_.data());
  }
  /// All bytes, the end node's included.
  ByteView bytes() const { return bytes_; }
  bool empty() const { return Body().empty(); }

  /// The nodes before the end node.
  std::vector<DevicePathNode> Nodes() const;
  std::optional<DevicePathNode> Find(NodeKind kind) const;
  bool Contains(NodeKind kind) const { return Find(kind).has_value(); }
  bool StartsWith(const DevicePath& prefix) const;
  /// Nothing for the empty path.
  std::optional<DevicePathNode> FirstNode() const;
  std::optional<DevicePathNode> LastNode() const;
  DevicePath WithoutFirstNode() const;
  DevicePath WithoutLastNode() const;

  /// The fields of the first node of a kind.
  template <typename Node>
  std::optional<Node> Find() const {
    const std::optional<DevicePathNode> node = Find(Node::kKind);
    return node ? node->template As<Node>() : std::nullopt;
  }

  DevicePath& Append(NodeKind kind, ByteView data);
  DevicePath& Append(const DevicePath& tail);
  DevicePath& AppendFile(std::u16string_view file_path);

  template <typename Node>
  requires requires { Node::kKind; }
  DevicePath& Append(const Node& node) { return Append(Node::kKind, BytesOf(node)); }

  friend bool operator==(const DevicePath&, const DevicePath&) = default;

 private:
  ByteView Body() const { return bytes().first(bytes_.size() - sizeof(EFI_DEVICE_PATH_PROTOCOL)); }
  void InsertBeforeEnd(ByteView nodes);

  Bytes bytes_;
};

struct DeviceOnPath {
  EFI_HANDLE handle;
  /// The nodes that lead on from that handle.
  DevicePath remaining;
};

/// The handle with `protocol` whose own path is the longest start of `path`.
std::optional<DeviceOnPath> LocateOnPath(const EFI_GUID& protocol, const DevicePath& path);

}  // namespace uefi
