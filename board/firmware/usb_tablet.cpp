#include "board/firmware/usb_tablet.h"

#include "board/console/pointer_device.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/protocol/driver_binding.h"
#include "uefi/protocol/usb_io.h"

namespace board {
namespace {

constexpr uint16_t kQemuVendor = 0x0627;
constexpr uint8_t kHumanInterfaceClass = 3;
constexpr uint8_t kNeitherKeyboardNorMouse = 0;
constexpr uint32_t kDriverVersion = 0x10;

bool IsTablet(EFI_USB_IO_PROTOCOL* usb) {
  EFI_USB_DEVICE_DESCRIPTOR device{};
  EFI_USB_INTERFACE_DESCRIPTOR function{};
  return !EFI_ERROR(usb->UsbGetDeviceDescriptor(usb, &device)) &&
         !EFI_ERROR(usb->UsbGetInterfaceDescriptor(usb, &function)) &&
         device.IdVendor == kQemuVendor && function.InterfaceClass == kHumanInterfaceClass &&
         function.InterfaceProtocol == kNeitherKeyboardNorMouse;
}

EFI_STATUS OnReport(void* data, size_t size, void*, uint32_t transfer_error) {
  if (transfer_error != 0 || !data) return EFI_DEVICE_ERROR;
  uefi::ByteReader reader({static_cast<const uint8_t*>(data), size});
  TabletReport report;
  report.buttons = reader.U8();
  report.x = reader.U16();
  report.y = reader.U16();
  report.wheel = reader.Read<int8_t>();
  if (reader.ok()) ReportTablet(report);
  return EFI_SUCCESS;
}

EFI_STATUS SetListening(EFI_USB_IO_PROTOCOL* usb, bool listen) {
  EFI_USB_ENDPOINT_DESCRIPTOR endpoint{};
  const EFI_STATUS status = usb->UsbGetEndpointDescriptor(usb, 0, &endpoint);
  if (EFI_ERROR(status)) return status;
  return usb->UsbAsyncInterruptTransfer(usb, endpoint.EndpointAddress, listen, endpoint.Interval,
                                        endpoint.MaxPacketSize, OnReport, nullptr);
}

EFI_STATUS Release(EFI_DRIVER_BINDING_PROTOCOL* self, EFI_HANDLE device) {
  return gBS->CloseProtocol(device, &EFI_USB_IO_PROTOCOL::kGuid, self->DriverBindingHandle, device);
}

EFI_STATUS Supported(EFI_DRIVER_BINDING_PROTOCOL*, EFI_HANDLE device,
                     const EFI_DEVICE_PATH_PROTOCOL*) {
  auto* usb = uefi::ProtocolOn<EFI_USB_IO_PROTOCOL>(device);
  return usb && IsTablet(usb) ? EFI_SUCCESS : EFI_UNSUPPORTED;
}

EFI_STATUS Start(EFI_DRIVER_BINDING_PROTOCOL* self, EFI_HANDLE device,
                 const EFI_DEVICE_PATH_PROTOCOL*) {
  void* usb = nullptr;
  EFI_STATUS status =
      gBS->OpenProtocol(device, &EFI_USB_IO_PROTOCOL::kGuid, &usb, self->DriverBindingHandle,
                        device, EFI_OPEN_PROTOCOL_BY_DRIVER);
  if (EFI_ERROR(status)) return status;
  status = SetListening(static_cast<EFI_USB_IO_PROTOCOL*>(usb), true);
  if (EFI_ERROR(status)) Release(self, device);
  return status;
}

EFI_STATUS Stop(EFI_DRIVER_BINDING_PROTOCOL* self, EFI_HANDLE device, size_t, EFI_HANDLE*) {
  if (auto* usb = uefi::ProtocolOn<EFI_USB_IO_PROTOCOL>(device)) SetListening(usb, false);
  return Release(self, device);
}

EFI_DRIVER_BINDING_PROTOCOL binding{Supported, Start, Stop, kDriverVersion};

}  // namespace

EFI_STATUS InstallUsbTabletDriver(EFI_HANDLE image) {
  binding.ImageHandle = image;
  binding.DriverBindingHandle = image;
  return uefi::Install(image, &binding);
}

}  // namespace board
