#include "board/boot/fast_boot.h"

#include <algorithm>

#include "board/boot/boot_option.h"
#include "platform/boot_flow.h"
#include "platform/boot_manager.h"
#include "platform/setup_variable.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/protocol/loaded_image.h"
#include "uefi/protocol/simple_file_system.h"

namespace board {
namespace {

using platform::BootFlow;

constexpr uefi::Variable kBootFlow{platform::kBootFlowName, platform::kBootFlowGuid};
constexpr uefi::Variable kTpmBootFlow{platform::kTpmBootFlowName, platform::kTpmBootFlowGuid};

EFI_HANDLE parent_image;

bool AnotherWayIsAskedFor() {
  return kBootFlow.ReadAs<BootFlow>().value_or(BootFlow::Normal) != BootFlow::Normal ||
         kTpmBootFlow.ReadAs<BootFlow>().value_or(BootFlow::Normal) != BootFlow::Normal ||
         platform::kEnterQivUpdate.ReadAs<uint8_t>().value_or(0) == 1 || uefi::kBootNext.Exists();
}

/// A path that starts at a partition, as operating systems write them, made whole.
uefi::DevicePath WholePath(const uefi::DevicePath& path) {
  if (!StartsAtPartition(path)) return path;
  const uefi::DevicePathNode partition = *path.FirstNode();
  for (EFI_HANDLE volume : uefi::HandlesWith<EFI_SIMPLE_FILE_SYSTEM_PROTOCOL>()) {
    uefi::DevicePath whole = uefi::DevicePath::Of(volume);
    const std::optional<uefi::DevicePathNode> last = whole.LastNode();
    if (last && last->kind == partition.kind && std::ranges::equal(last->data, partition.data))
      return whole.Append(path.WithoutFirstNode());
  }
  return path;
}

EFI_STATUS StartBootCurrent() {
  const std::optional<uint16_t> number = uefi::kBootCurrent.ReadExactly<uint16_t>();
  if (!number) return EFI_NOT_FOUND;
  const std::optional<BootOption::Contents> option = BootOption(*number).Read();
  if (!option) return EFI_NOT_FOUND;

  const uefi::DevicePath path = WholePath(option->path);
  EFI_HANDLE image = nullptr;
  const EFI_STATUS loaded =
      gBS->LoadImage(/*boot_policy=*/true, parent_image, path.get(), nullptr, 0, &image);
  if (EFI_ERROR(loaded)) {
    // A refused image is loaded all the same.
    if (image) gBS->UnloadImage(image);
    return loaded;
  }
  uefi::Bytes load_options = option->load_options;
  if (auto* loaded_image = uefi::ProtocolOn<EFI_LOADED_IMAGE_PROTOCOL>(image)) {
    loaded_image->LoadOptions = load_options.empty() ? nullptr : load_options.data();
    loaded_image->LoadOptionsSize = static_cast<uint32_t>(load_options.size());
  }
  return gBS->StartImage(image, nullptr, nullptr);
}

}  // namespace

bool StartsAtPartition(const uefi::DevicePath& path) {
  const std::optional<uefi::DevicePathNode> first = path.FirstNode();
  return first && first->kind == uefi::NodeKind::HardDrive;
}

std::optional<FastBootPlan> PlanFastBoot() {
  const std::optional<platform::SetupVariable> setup = platform::ReadSetupVariable();
  if (!setup || !setup->fast_boot || AnotherWayIsAskedFor()) return std::nullopt;

  const auto order = uefi::ReadArray<uint16_t>(uefi::kBootOrder.Read().value_or({}));
  if (order.empty()) return std::nullopt;
  std::optional<BootOption::Contents> first = BootOption(order.front()).Read();
  if (!first || !(first->attributes & BootOption::kActive) || first->path.empty() ||
      first->path.Contains(uefi::NodeKind::Bbs)) {
    return std::nullopt;
  }
  return FastBootPlan{std::move(first->path), static_cast<FastBootInput>(setup->fast_boot_mode)};
}

EFI_STATUS InstallFastBootStarter(EFI_HANDLE image) {
  static constexpr platform::BootFlowStartProtocol kStarter{StartBootCurrent};
  parent_image = image;
  return uefi::Publish(&kStarter);
}

}  // namespace board
