#include "board/board.h"
#include "board/log.h"
#include "platform/boot_flow.h"
#include "platform/post_manager.h"
#include "uefi/handle.h"
#include "uefi/variable.h"

namespace board {
namespace {

using platform::BootFlow;

constexpr uefi::Variable kBootFlow{platform::kBootFlowName, platform::kBootFlowGuid,
                                   uefi::kVolatileBoot};

}  // namespace

EFI_STATUS RunFastBoot() {
  auto* post_manager = uefi::Locate<platform::PostManagerProtocol>();
  if (!post_manager) return EFI_NOT_FOUND;
  // A driver that started with the devices may have asked for another way.
  if (kBootFlow.ReadAs<BootFlow>().value_or(BootFlow::Normal) != BootFlow::Normal) {
    return EFI_NOT_STARTED;
  }
  RETURN_IF_ERROR(kBootFlow.WriteAs(BootFlow::FastBoot));
  Log("board: fast boot");
  return post_manager->RunPostAndBoot();
}

EFI_STATUS RunPost() {
  auto* post_manager = uefi::Locate<platform::PostManagerProtocol>();
  if (!post_manager) return EFI_NOT_FOUND;

  // A fast boot comes back when it needs the full POST after all.
  const bool fast_boot = kBootFlow.ReadAs<BootFlow>().value_or({}) == BootFlow::FastBoot;
  Log("board: POST");
  const EFI_STATUS status = post_manager->RunPostAndBoot();
  if (!fast_boot) return status;
  Log("board: full POST");
  return post_manager->RunPostAndBoot();
}

}  // namespace board
