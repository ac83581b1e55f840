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

constexpr uint32_t kSerialPortId = 0x050141D0;  // PNP0501
constexpr uint32_t kTerminalPort = 0;

void Connect(EFI_HANDLE handle, bool recursive) {
  gBS->ConnectController(handle, nullptr, nullptr, recursive);
}

/// The drivers of the keyboard controller and the serial ports ignore a bridge that is switched
/// off.
void ConnectIsaBridges() {
  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_PCI_IO_PROTOCOL>()) {
    auto* pci = uefi::ProtocolOn<EFI_PCI_IO_PROTOCOL>(handle);
    uint16_t device_class = 0;
    pci->Pci.Read(pci, EfiPciIoWidthUint16, kPciClassRegister, 1, &device_class);
    if (device_class != kIsaBridgeClass) continue;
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
  const std::vector<EFI_HANDLE> bridges = uefi::HandlesWith(kPciRootBridgeProtocol);
  for (EFI_HANDLE bridge : bridges) Connect(bridge, false);
  uefi::SignalEventGroup(kRootBridgesConnectedGroup);
  uefi::SignalEventGroup(EFI_END_OF_DXE_EVENT_GROUP_GUID);

  for (EFI_HANDLE handle : uefi::EveryHandle()) Connect(handle, true);
  ConnectIsaBridges();
  ConnectTerminal();
  JoinConsoles(EFI_SIMPLE_TEXT_INPUT_PROTOCOL::kGuid, kConsoleInDevice);
  JoinConsoles(EFI_SIMPLE_TEXT_OUTPUT_PROTOCOL::kGuid, kConsoleOutDevice);
}

}  // namespace board
