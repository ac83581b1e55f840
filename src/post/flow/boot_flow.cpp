#include "post/flow/boot_flow.h"

#include "engine/built_in_data.h"
#include "engine/post_context.h"
#include "engine/support_routines.h"
#include "platform/boot_manager.h"
#include "platform/post_signals.h"
#include "post/boot/launcher.h"
#include "post/flow/hot_keys.h"
#include "post/screen/logo.h"
#include "post/security/passwords.h"
#include "uefi/variable.h"

namespace post {
namespace {

using engine::post_context;
using platform::BootFlow;

constexpr uefi::Variable kBootFlow{platform::kBootFlowName, platform::kBootFlowGuid,
                                   uefi::kVolatileBoot};
constexpr uefi::Variable kTpmBootFlow{platform::kTpmBootFlowName, platform::kTpmBootFlowGuid};

constexpr uefi::Variable kOsIndications{u"OsIndications", EFI_GLOBAL_VARIABLE};
constexpr uefi::Variable kOsIndicationsSupported{u"OsIndicationsSupported", EFI_GLOBAL_VARIABLE,
                                                 uefi::kVolatileRuntime};
constexpr uint64_t kBootToFirmwareUi = 1 << 0;

constexpr StartPage kMainPage = {1, 0, 10004};
constexpr StartPage kErrorPage = {0xF00C, 0, 1};
constexpr StartPage kRecoveryPage = {0x40, 0, 1};
constexpr StartPage kServicePage = {0x79, 0, 1};

struct BootFlowEntry {
  BootFlow flow;
  /// Setup is requested on this page, before the wait and again when nothing has booted.
  std::optional<StartPage> page = {};
  bool holds_in_setup = false;
  /// When nothing has booted, the boot options are tried again.
  bool retries = false;
  /// When nothing has booted, the removable-media loader and the shell are tried.
  bool fallback_loaders = false;
  /// There is no wait, and a request for setup is dropped.
  bool skips_wait = false;
  EFI_STATUS (*callback)() = nullptr;
};

/// The boot menu stays closed to somebody who may only boot.
EFI_STATUS BootMenuRule() {
  const InstalledPasswords installed = GetInstalledPasswords();
  const bool is_user = post_context.AccessLevel == engine::AccessLevel::User;
  if (installed.user && (!installed.administrator || is_user)) return EFI_SUCCESS;
  post_context.PostState = platform::PostState::BootMenu;
  post_context.SetupRequested = true;
  return EFI_SUCCESS;
}

EFI_STATUS LaunchHotKeyOption() {
  const std::optional<uint16_t> option = HotKeyBootOption();
  return option ? LaunchBootOptionByNumber(*option) : EFI_NOT_FOUND;
}

EFI_STATUS RequestFastBoot() {
  post_context.BootFlowRequest = BootFlow::FastBoot;
  return EFI_SUCCESS;
}

constexpr BootFlowEntry kBootFlows[] = {
    {.flow = BootFlow::Normal},
    {.flow = BootFlow::Update, .page = kMainPage},
    {.flow = BootFlow::UpdateAlternate, .page = kMainPage},
    {.flow = BootFlow::Error, .page = kErrorPage, .holds_in_setup = true},
    {.flow = BootFlow::Recovery, .page = kRecoveryPage},
    {.flow = BootFlow::Service, .page = kServicePage},
    {.flow = BootFlow::FirmwareUi, .page = kMainPage},
    {.flow = BootFlow::ShowPicture, .callback = ShowLogoImageProtocolPicture},
    {.flow = BootFlow::HotKeyBoot, .callback = LaunchHotKeyOption},
    {.flow = BootFlow::BootMenu, .callback = BootMenuRule},
    {.flow = BootFlow::Plain},
    {.flow = BootFlow::Resume, .retries = true, .skips_wait = true},
    {.flow = BootFlow::FastBoot,
     .fallback_loaders = true,
     .skips_wait = true,
     .callback = RequestFastBoot},
};

const BootFlowEntry* CurrentRule() {
  BootFlow flow = kTpmBootFlow.ReadAs<BootFlow>().value_or(BootFlow::Normal);
  if (flow == BootFlow::Normal) flow = ReadBootFlow();
  for (const BootFlowEntry& rule : kBootFlows) {
    if (rule.flow == flow) return &rule;
  }
  return nullptr;
}

/// No form set has been parsed yet, so only the built-in pages can be found.
void SelectStartPage(const StartPage& wanted) {
  for (const engine::BuiltInPage& built_in : engine::BuiltIn.pages) {
    const engine::PageInfo& page = built_in.page;
    if (page.form_id != wanted.form_id) continue;
    const engine::PageIdInfo& form_set = engine::BuiltIn.page_ids[page.page_id];
    if (form_set.form_set_class != wanted.form_set_class || form_set.subclass != wanted.subclass) {
      continue;
    }
    SetupStartPage = wanted;
    post_context.SetupRequested = true;
    return;
  }
}

}  // namespace

BootFlow ReadBootFlow() { return kBootFlow.ReadAs<BootFlow>().value_or(BootFlow::Normal); }

void WriteBootFlow(BootFlow flow) { kBootFlow.WriteAs(flow); }

EFI_STATUS ManageBootFlowEntry() {
  const BootFlowEntry* rule = CurrentRule();
  if (!rule) return EFI_SUCCESS;
  const EFI_STATUS status = rule->callback ? rule->callback() : EFI_SUCCESS;
  if (rule->page) SelectStartPage(*rule->page);
  if (rule->skips_wait) {
    post_context.SetupRequested = false;
    return EFI_NOT_STARTED;
  }
  return rule->holds_in_setup ? EFI_UNSUPPORTED : status;
}

EFI_STATUS ManageBootFlowExit() {
  const BootFlowEntry* rule = CurrentRule();
  if (!rule) return EFI_SUCCESS;
  if (rule->page) {
    SelectStartPage(*rule->page);
    return EFI_NOT_STARTED;
  }
  if (rule->fallback_loaders) {
    LaunchFileOnAnyVolume(kDefaultBootFile);
    engine::SignalEventGuid(platform::BootFlowExitSignal);
    LaunchFvFile(platform::kShellFile);
  }
  return rule->retries ? EFI_NOT_STARTED : EFI_UNSUPPORTED;
}

EFI_STATUS CheckOsIndications() {
  const EFI_STATUS status = kOsIndicationsSupported.WriteAs(kBootToFirmwareUi);
  if (EFI_ERROR(status)) return status;
  uint32_t attributes = 0;
  const auto indications = kOsIndications.ReadAs<uint64_t>(&attributes);
  if (!indications) return kOsIndications.WriteAs(uint64_t{0});
  if (!(*indications & kBootToFirmwareUi)) return EFI_SUCCESS;
  WriteBootFlow(BootFlow::FirmwareUi);
  return kOsIndications.WithAttributes(attributes).WriteAs(*indications & ~kBootToFirmwareUi);
}

}  // namespace post
