#include "update/net/http/usb_copy.h"

#include "uefi/device_path.h"
#include "uefi/file.h"
#include "uefi/handle.h"
#include "update/net/traced.h"

namespace net {
namespace {

bool IsOnUsb(EFI_HANDLE volume) {
  using enum uefi::NodeKind;
  const auto path = uefi::DevicePath::Of(volume);
  const std::vector<uefi::DevicePathNode> nodes = path.Nodes();
  return nodes.size() >= 3 && nodes[0].kind == Acpi && nodes[1].kind == Pci && nodes[2].kind == Usb;
}

EFI_STATUS WriteToRoot(EFI_HANDLE volume, const std::u16string& name, uefi::ByteView content) {
  const auto root = uefi::File::OpenRoot(volume);
  if (!root) return root.status();
  const auto file = root->Open(u"\\" + name, uefi::File::kCreate);
  if (!file) return file.status();
  RETURN_IF_ERROR(file->Write(content));
  return file->Resize(content.size());
}

}  // namespace

void CopyFileToUSB(const std::u16string& name, uefi::ByteView content) {
  uefi::Trace("CopyFileToUSB %s", name);
  for (EFI_HANDLE volume : uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (IsOnUsb(volume)) Traced("CopyFileToUSB Fail = %r", WriteToRoot(volume, name, content));
  }
}

}  // namespace net
