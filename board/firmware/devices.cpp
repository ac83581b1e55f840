#include "board/firmware/devices.h"

#include "uefi/device_path.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/protocol/pci_io.h"
#include "uefi/protocol/simple_text_input.h"
#include "uefi/protocol/simple_text_output.h"

namespace board {
namespace {

using uefi::DevicePath;
using uefi::NodeKind;

constexpr EFI_GUID kPciRootBridgeProtocol = "2F707EBB-4A1A-11D4-9A38-0090273FC14D"_guid;
constexpr EFI_GUID kSuperIoProtocol = "215FDD18-BD50-4FEB-890B-58CA0B4739E9"_guid;
constexpr EFI_GUID kSerialIoProtocol = "BB25CF6F-F1D4-11D2-9A0C-0090273FC1FD"_guid;
constexpr EFI_GUID kUtf8Terminal = "AD15A0D6-8BEC-4ACF-A073-D01DE77E2D88"_guid;

/// OVMF publishes its ACPI tables when this group is signalled.
constexpr EFI_GUID kRootBridgesConnectedGroup = "24A2D66F-EEDD-4086-9042-F26E4797EE69"_guid;

// The console splitter takes the devices that carry these markers.
constexpr EFI_GUID kConsoleInDevice = "D3B36F2B-D551-11D4-9A46-0090273FC14D"_guid;
constexpr EFI_GUID kConsoleOutDevice = "D3B36F2C-D551-11D4-9A46-0090273FC14D"_guid;

constexpr uint32_t kPciCommandRegister = 0x04;
constexpr uint32_t kPciClassRegister = 0x0A;
constexpr uint16_t kDecodePortsAndMemory = 0x0003;
constexpr uint16_t kIsaBridgeClass = 0x0601;
constexpr uint8_t kMassStorageClass = 0x01;
constexpr uint8_t kDisplayClass = 0x03;
constexpr uint16_t kUsbControllerClass = 0x0C03;

/// What a USB class node holds behind its header.
#pragma pack(push, 1)
struct UsbClassNode {
  uint16_t vendor = 0xFFFF;
  uint16_t product = 0xFFFF;
  uint8_t device_class;
  uint8_t subclass;
  uint8_t protocol;
};
#pragma pack(pop)
constexpr uint8_t kAny = 0xFF;
constexpr UsbClassNode kUsbInputDevices{.device_class = 3, .subclass = kAny, .protocol = kAny};
constexpr UsbClassNode kUsbKeyboards{.device_class = 3, .subclass = 1, .protocol = 1};

constexpr uint32_t kSerialPortId = 0x050141D0;  // PNP0501
constexpr uint32_t kTerminalPort = 0;

void Connect(EFI_HANDLE handle, bool recursive) {
  gBS->ConnectController(handle, nullptr, nullptr, recursive);
}

uint16_t PciClassOf(EFI_PCI_IO_PROTOCOL* pci) {
  uint16_t device_class = 0;
  pci->Pci.Read(pci, EfiPciIoWidthUint16, kPciClassRegister, 1, &device_class);
  return device_class;
}

/// The PCI devices whose class (high byte) and subclass (low byte) `match` accepts.
template <typename Match>
std::vector<EFI_HANDLE> PciDevices(Match match) {
  std::vector<EFI_HANDLE> devices;
  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_PCI_IO_PROTOCOL>()) {
    if (match(PciClassOf(uefi::ProtocolOn<EFI_PCI_IO_PROTOCOL>(handle)))) devices.push_back(handle);
  }
  return devices;
}

void ConnectRootBridges() {
  const std::vector<EFI_HANDLE> bridges = uefi::HandlesWith(kPciRootBridgeProtocol);
  for (EFI_HANDLE bridge : bridges) Connect(bridge, false);
  uefi::SignalEventGroup(kRootBridgesConnectedGroup);
  uefi::SignalEventGroup(EFI_END_OF_DXE_EVENT_GROUP_GUID);
}

/// The drivers of the keyboard controller and the serial ports ignore a bridge that is switched
/// off.
void ConnectIsaBridges() {
  for (EFI_HANDLE handle : PciDevices([](uint16_t kind) { return kind == kIsaBridgeClass; })) {
    auto* pci = uefi::ProtocolOn<EFI_PCI_IO_PROTOCOL>(handle);
    uint16_t command = 0;
    pci->Pci.Read(pci, EfiPciIoWidthUint16, kPciCommandRegister, 1, &command);
    command |= kDecodePortsAndMemory;
    pci->Pci.Write(pci, EfiPciIoWidthUint16, kPciCommandRegister, 1, &command);
    Connect(handle, false);
  }
  // Not recursively: the log's port must not get a terminal.
  for (EFI_HANDLE device : uefi::HandlesWith(kSuperIoProtocol)) Connect(device, false);
}

/// The number of the serial port that a path leads through.
std::optional<uint32_t> SerialPortOf(const DevicePath& path) {
  for (const uefi::DevicePathNode& node : path.Nodes()) {
    const auto acpi = node.As<uefi::AcpiNode>();
    if (acpi && acpi->hid == kSerialPortId) return acpi->uid;
  }
  return std::nullopt;
}

void ConnectTerminal() {
  const auto terminal =
      DevicePath().Append(NodeKind::MessagingVendor, uefi::BytesOf(kUtf8Terminal));
  for (EFI_HANDLE port : uefi::HandlesWith(kSerialIoProtocol)) {
    if (SerialPortOf(DevicePath::Of(port)) != kTerminalPort) continue;
    gBS->ConnectController(port, nullptr, terminal.get(), false);
  }
}

/// The USB devices of one class on every USB controller; the USB bus connects only those.
void ConnectUsbDevices(const UsbClassNode& wanted) {
  const auto path = DevicePath().Append(NodeKind::UsbClass, uefi::BytesOf(wanted));
  for (EFI_HANDLE controller :
       PciDevices([](uint16_t kind) { return kind == kUsbControllerClass; })) {
    gBS->ConnectController(controller, nullptr, path.get(), false);
  }
}

/// Connects the controllers along `path` from its root, each with the rest of the path, for as
/// long as that leads further.
void ConnectPath(const DevicePath& path) {
  std::optional<uefi::DeviceOnPath> previous;
  for (;;) {
    std::optional<uefi::DeviceOnPath> found =
        uefi::LocateOnPath(EFI_DEVICE_PATH_PROTOCOL::kGuid, path);
    if (!found) return;
    if (found->remaining.empty()) return Connect(found->handle, true);
    if (previous && previous->handle == found->handle && previous->remaining == found->remaining)
      return;
    gBS->ConnectController(found->handle, nullptr, found->remaining.get(), false);
    previous = std::move(found);
  }
}

void JoinConsoles(const EFI_GUID& protocol, const EFI_GUID& marker) {
  for (EFI_HANDLE device : uefi::HandlesWith(protocol)) {
    const bool is_splitter = DevicePath::Of(device).empty();
    if (is_splitter) continue;
    uefi::InstallMarker(device, marker);
    Connect(device, true);
  }
}

}  // namespace

void ConnectDevices() {
  ConnectRootBridges();
  for (EFI_HANDLE handle : uefi::EveryHandle()) Connect(handle, true);
  ConnectIsaBridges();
  ConnectTerminal();
  JoinConsoles(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kConsoleInDevice);
  JoinConsoles(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid, kConsoleOutDevice);
}

void ConnectForFastBoot(const FastBootPlan& plan) {
  ConnectRootBridges();
  for (EFI_HANDLE display : PciDevices([](uint16_t kind) { return kind >> 8 == kDisplayClass; })) {
    Connect(display, true);
  }
  if (plan.input != FastBootInput::None) {
    ConnectIsaBridges();
    ConnectUsbDevices(plan.input == FastBootInput::All ? kUsbInputDevices : kUsbKeyboards);
  }
  if (plan.input == FastBootInput::All) ConnectTerminal();
  if (StartsAtPartition(plan.path)) {
    // Only the disk knows which partition is meant.
    for (EFI_HANDLE controller :
         PciDevices([](uint16_t kind) { return kind >> 8 == kMassStorageClass; })) {
      Connect(controller, true);
    }
  } else {
    ConnectPath(plan.path);
  }
  JoinConsoles(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kConsoleInDevice);
  JoinConsoles(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid, kConsoleOutDevice);
}

}  // namespace board
