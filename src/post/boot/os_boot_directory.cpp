#include "post/boot/os_boot_directory.h"

#include "engine/support_routines.h"
#include "platform/boot_manager.h"
#include "post/boot/image_loader.h"
#include "uefi/file.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/block_io.h"
#include "uefi/text.h"

namespace post {
namespace {

constexpr size_t kMaxPathLength = 99;

std::optional<std::u16string> BootManagerPath() {
  const auto* protocol = uefi::Locate<platform::OsBootDirectoryProtocol>();
  if (!protocol) return std::nullopt;
  platform::OsBootDirectory directory{};
  protocol->GetDirectory(&directory);
  if (directory.valid != 1 || !protocol->IsDirectStartEnabled()) return std::nullopt;

  std::u16string path =
      uefi::Format(u"EFI\\%s\\Boot\\bootmgfw.efi", uefi::WideTextIn(uefi::BytesOf(directory.name)));
  if (path.size() > kMaxPathLength) return std::nullopt;
  return path;
}

bool IsFixedDiskWith(EFI_HANDLE volume, const std::u16string& path) {
  const auto* block_io = uefi::ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(volume);
  if (!block_io || block_io->Media->RemovableMedia) return false;
  const uefi::Result<uefi::File> root = uefi::File::OpenRoot(volume);
  return root && root->Open(path);
}

}  // namespace

void NotifyOsBootDirectory() {
  if (const auto* protocol = uefi::Locate<platform::OsBootDirectoryProtocol>())
    protocol->OnSetupEntry();
}

void BootOsLoaderDirect() {
  const std::optional<std::u16string> path = BootManagerPath();
  if (!path) return;
  for (EFI_HANDLE volume : uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    if (!IsFixedDiskWith(volume, *path)) continue;
    if (const uefi::Result<EFI_HANDLE> image = LoadBootImage(PathOfFile(volume, *path))) {
      engine::SignalEventGuid(platform::BeforeImageStartSignal);
      gBS->StartImage(*image, nullptr, nullptr);
    }
  }
}

}  // namespace post
