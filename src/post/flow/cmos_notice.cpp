#include "post/flow/cmos_notice.h"

#include "engine/post_context.h"
#include "engine/support_routines.h"
#include "platform/cmos_fail.h"
#include "platform/post_signals.h"
#include "platform/setup_variable.h"
#include "post/flow/boot_flow.h"
#include "post/screen/bgrt.h"
#include "tui/screen.h"
#include "uefi/handle.h"
#include "uefi/variable.h"

namespace post {
namespace {

using platform::BootFlow;
using platform::CmosFailFlag;
using platform::CmosFailNoticeProtocol;
using platform::SetupVariable;

constexpr uefi::Variable kCmosFailFlag{CmosFailFlag::kName, CmosFailFlag::kGuid};

/// Has the board look for errors. A fast boot leaves devices out on purpose, so their absence is
/// none; true when `Setup` holds an error that it must report all the same.
bool CheckDevices(CmosFailNoticeProtocol& notice) {
  if (ReadBootFlow() != BootFlow::FastBoot) {
    notice.CheckDevices();
    return false;
  }
  const std::optional<SetupVariable> setup = platform::ReadSetupVariable();
  if (setup && setup->fast_boot && setup->fast_boot_mode != setup->kFastBootWithoutConsole) {
    notice.CheckDevices();
  }
  notice.device_error = 0;
  return setup && setup->post_error_pending == 1 &&
         setup->post_error == setup->kPostErrorCmosFailure;
}

void ShowNotice(CmosFailNoticeProtocol& notice) {
  tui::ClearGraphicsScreen();
  ClearBootLogoDisplayed();
  uint8_t enter_setup = 0;
  if (notice.ShowNotice(&enter_setup) == notice.kEnterSetup || enter_setup == 1) {
    engine::post_context.SetupRequested = true;
    engine::post_context.BootFlowRequest = BootFlow::Normal;
    WriteBootFlow(BootFlow::Normal);
  }
  auto flag = kCmosFailFlag.ReadAs<CmosFailFlag>();
  if (flag && flag->failed == 1) {
    flag->failed = 0;
    kCmosFailFlag.WriteAs(*flag);
  }
}

}  // namespace

void HandleCmosFailure() {
  // Its driver learns from the read that the flag has been looked at.
  static_cast<void>(kCmosFailFlag.ReadAs<CmosFailFlag>());
  engine::SignalEventGuid(platform::CmosFailHandledSignal);
  auto* notice = uefi::Locate<CmosFailNoticeProtocol>();
  if (!notice) return;
  const bool error_in_setup = CheckDevices(*notice);
  auto* check = uefi::Locate<platform::CmosFailCheckProtocol>();
  if (!check || check->Check(notice) != EFI_SUCCESS) return;
  if (notice->device_error == 1 || notice->settings_error == 1 || error_in_setup) {
    ShowNotice(*notice);
  }
}

}  // namespace post
