#include "post/flow/post_flow.h"

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "engine/defaults.h"
#include "engine/front_end.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/post_context.h"
#include "engine/setup_run.h"
#include "engine/support_routines.h"
#include "platform/post_signals.h"
#include "post/boot/boot_entries.h"
#include "post/boot/boot_options.h"
#include "post/boot/launcher.h"
#include "post/flow/boot_flow.h"
#include "post/flow/cmos_notice.h"
#include "post/flow/hot_keys.h"
#include "post/flow/post_wait.h"
#include "post/screen/bgrt.h"
#include "post/screen/console.h"
#include "post/security/passwords.h"
#include "strings/driver.h"
#include "tui/version_strings.h"
#include "uefi/event.h"
#include "uefi/global_variables.h"
#include "uefi/handle.h"
#include "uefi/protocol/legacy_bios.h"
#include "uefi/protocol/simple_text_input.h"
#include "uefi/protocol/simple_text_output.h"
#include "uefi/scope.h"

namespace post {
namespace {

using engine::AccessLevel;
using engine::post_context;
using platform::BootFlow;
using platform::PostState;

bool IsUserLevel() { return post_context.AccessLevel == AccessLevel::User; }

/// Ends a fast boot, so that the boot phase's next call gets a full POST.
EFI_STATUS ClearBootFlowAndLeave(EFI_STATUS status) {
  post_context.BootFlowRequest = BootFlow::Normal;
  WriteBootFlow(BootFlow::Normal);
  return status;
}

void PreparePost() {
  if (platform::kEnterQivUpdate.ReadAs<uint8_t>().value_or(0) == 1) {
    post_context.BootFlowRequest = BootFlow::Update;
  }
  engine::InvokeHook(engine::HOOK_POST_START);
  InitPostConsole();
  if (engine::CurrentValues.empty()) engine::BuildVariableCache();
  ClosePostKeyPollEvent();
  if (!post_context.SetupRequested && ReadBootFlow() == BootFlow::FastBoot) {
    ProbeKeyboardController();
  }

  // The boot phase may call from any level, but waits and boot loaders need the lowest.
  gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);

  LoadBootOptions();
  engine::LoadLanguageList();
  tui::FillTitleAndVersionStrings();
  post_context.PostState = PostState::Waiting;
}

/// Puts what was requested so far into `BootFlow`, unless another driver's request stands there.
/// False when it conflicts with a fast boot.
bool HandOverRequest() {
  if (!post_context.HasRequest()) return true;
  const BootFlow standing = ReadBootFlow();
  if (standing == BootFlow::FastBoot && (!post_context.IsFastBoot() || post_context.SetupRequested))
    return false;
  if (standing == BootFlow::Normal) {
    WriteBootFlow(post_context.BootFlowRequest);
  } else {
    post_context.BootFlowRequest = BootFlow::Normal;
  }
  return true;
}

/// Enters setup if that is wanted and allowed, and then returns its status.
std::optional<EFI_STATUS> OfferSetup(bool wanted) {
  post_context.SetupRequested = wanted && !IsUserLevel();
  if (!post_context.SetupRequested) return std::nullopt;
  if (post_context.PostState != PostState::BootMenu) {
    post_context.PostState = PostState::EnteringSetup;
  }
  const uefi::ScopedValue no_messages(post_context.PostScreenActive, false);
  const uefi::ScopedValue in_setup(post_context.InSetupFromPost, true);
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
  // Setup draws over the logo.
  ClearBootLogoDisplayed();
  const EFI_STATUS status = engine::front_end::EnterGraphicalSetup();
  engine::SignalEventGuid(platform::SetupReturnedSignal);
  return status;
}

bool IsActiveOption(uint16_t number) {
  const BootOptionRecord* option = FindBootOption(number);
  return option && option->IsActive();
}

bool IsBootable(uint16_t number) {
  if (!IsActiveOption(number)) return false;
  const BootOptionRecord& option = *FindBootOption(number);
  return !option.IsLegacy() || IsLegacyGroupBootable(option);
}

/// `BootOrder` up to its first entry that is missing or inactive.
std::vector<uint16_t> ActiveBootOrder() {
  std::vector<uint16_t> order = ReadBootOrder().value_or({});
  order.erase(std::find_if_not(order.begin(), order.end(), IsActiveOption), order.end());
  return order;
}

/// With nothing to boot, asks for a key for as long as the boot flow wants another try.
void WaitWhileNothingIsBootable() {
  for (bool retry = ManageBootFlowExit() == EFI_NOT_STARTED; retry;) {
    if (gST->ConOut) {
      gST->ConOut->OutputString(gST->ConOut, engine::OwnText(str::NoBootOption).c_str());
    }
    if (gST->ConIn) static_cast<void>(uefi::WaitForAny({gST->ConIn->WaitForKey}));
    engine::PostKeyPollHook();
    if (post_context.SetupRequested) return;
    retry = ManageBootFlowExit() == EFI_NOT_STARTED;
    post_context.BootFlowRequest = BootFlow::Normal;
  }
}

/// The last resort for somebody who may not enter setup.
void TryLegacyBoot() {
  if (auto* legacy = uefi::Locate<EFI_LEGACY_BIOS_PROTOCOL>()) {
    legacy->LegacyBoot(legacy, nullptr, 0, nullptr);
  }
}

/// One outermost call of `RunPostAndBoot`. Each stage returns false when a fast boot is over.
class PostRun {
 public:
  EFI_STATUS Run() {
    PreparePost();
    if (Wait()) {
      for (bool setup = post_context.SetupRequested;; setup = true) {
        RunSetup(setup);
        if (!Boot()) break;
        if (IsUserLevel() && !post_context.SetupRequested) TryLegacyBoot();
      }
    }
    return ClearBootFlowAndLeave(result_);
  }

 private:
  bool Wait() {
    PostTimeout timeout = ReadPostTimeout();
    engine::PostKeyPollHook();
    if (!HandOverRequest()) return false;
    HandleCmosFailure();

    const EFI_STATUS rule = ManageBootFlowEntry();
    if (rule == EFI_UNSUPPORTED) {
      // Even without a wait: the POST stays until somebody asks for setup.
      post_context.HoldInSetup = true;
      timeout.tenths = PostTimeout::kForever;
    }
    if (rule == EFI_NOT_STARTED) timeout.tenths = 0;
    if (!post_context.IsFastBoot()) {
      post_context.BootFlowRequest = BootFlow::Normal;
    } else if (post_context.AccessLevel == AccessLevel::None && GetInstalledPasswords().user) {
      return false;
    }
    result_ = rule;

    WaitForHotKeys(timeout);
    if (!post_context.HoldInSetup && post_context.BootFlowRequest != BootFlow::Normal) {
      WriteBootFlow(post_context.BootFlowRequest);
      ManageBootFlowEntry();
    }
    return true;
  }

  void RunSetup(bool wanted) {
    do {
      const std::optional<EFI_STATUS> status = OfferSetup(wanted);
      result_ = status.value_or(result_);
      const bool cannot_start =
          status && (*status == EFI_NOT_FOUND || *status == EFI_OUT_OF_RESOURCES);
      if (IsUserLevel() || cannot_start) post_context.HoldInSetup = false;
      wanted = true;
    } while (post_context.HoldInSetup);
  }

  bool Boot() {
    if (engine::GetVariableValue(engine::var::kPasswords).size() < engine::kPasswordsVariableSize) {
      engine::UpgradeEngineSetupVariable();
      engine::EndSetupRun();
    }
    post_context.PostState = PostState::Booting;
    engine::InvokeHook(engine::HOOK_BOOT_CONTINUE);

    if (const std::optional<uint16_t> next = uefi::kBootNext.ReadExactly<uint16_t>()) {
      // A fast boot has loaded only the first option, so this one is left to the full POST.
      if (post_context.IsFastBoot()) return false;
      uefi::kBootNext.Delete();
      LaunchBootOptionByNumber(*next);
    }
    const std::vector<uint16_t> order = ActiveBootOrder();
    if (!order.empty()) return BootInOrder(order);
    WaitWhileNothingIsBootable();
    return true;
  }

  bool BootInOrder(std::span<const uint16_t> order) {
    for (size_t index = 0; index < order.size();) {
      const std::span<const uint16_t> remaining = order.subspan(index++);
      if (!IsBootable(remaining.front())) continue;
      const EFI_STATUS status = LaunchBootOptionByNumber(remaining.front(), remaining);
      if (!std::exchange(first_boot_returned_, true)) {
        engine::SignalEventGuid(platform::FirstBootReturnedSignal);
        result_ = status;
        if (post_context.IsFastBoot()) return false;
      }
      if (index == order.size() && ManageBootFlowExit() == EFI_NOT_STARTED) {
        engine::PostKeyPollHook();
        if (!post_context.SetupRequested) index = 0;
      }
    }
    return true;
  }

  EFI_STATUS result_ = EFI_UNSUPPORTED;
  bool first_boot_returned_ = false;
};

}  // namespace

EFI_STATUS RunPostAndBoot() {
  const uefi::ScopedValue depth(post_context.RunDepth, post_context.RunDepth + 1);
  if (post_context.RunDepth > 1) return OfferSetup(true).value_or(EFI_UNSUPPORTED);
  return PostRun().Run();
}

}  // namespace post
