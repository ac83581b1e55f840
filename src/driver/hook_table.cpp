// The members of every hook, in call order. A row without members keeps the default of the invoking
// site from running; take a row out to get the default.

#include "engine/driver/variable_buffer.h"
#include "engine/exit_actions.h"
#include "engine/hooks.h"
#include "engine/parser/root_pages.h"
#include "engine/password_store.h"
#include "gui/pages/dialogs/boot_menu.h"
#include "post/board_hooks/csm_policy.h"
#include "post/board_hooks/legacy_region.h"
#include "post/board_hooks/notifications.h"
#include "post/board_hooks/processor.h"
#include "post/board_hooks/resets.h"
#include "post/boot/disk_names.h"
#include "post/boot/launcher.h"
#include "post/boot/os_boot_directory.h"
#include "post/flow/driver_start.h"
#include "post/flow/hot_keys.h"
#include "post/screen/graphics.h"
#include "post/screen/logo.h"
#include "post/security/hdd_prompt.h"
#include "post/security/passwords.h"
#include "post/security/secure_boot_state.h"
#include "tui/color_scheme.h"
#include "tui/key_map.h"

namespace engine {
namespace {

// clang-format off
constexpr HookRow kRows[] = {
    Row<
        post::ShowPostLogoScreen,
        post::HideSetupKeyLine,
        post::ResetRequestHook,
        post::ShowUhdPostImage,
        post::SignalConInReady,
        post::HideUhdPostImage
        >(HOOK_POST_LOGO_SCREEN),

    Row<post::CheckUserPswRule, post::RegisterHddArrival>(HOOK_POST_SECURITY),

    Row<post::CheckPasswordAtSetupEntry, post::DecorateDiskBootOptionNames, post::NotifyOsBootDirectory>(HOOK_SETUP_ENTRY),

    Row<>(HOOK_BOOT_CONTINUE),

    Row<post::InitPostTextState, post::InstallPostHandshake>(HOOK_DRIVER_START),

    Row<>(HOOK_POST_START),

    Row<tui::MapKeyToAction>(HOOK_KEY_TO_ACTION),

    Row<post::PostKeyCheck, post::PostKeyPollExtension>(HOOK_POST_KEY_POLL),

    Row<post::SetModeFromEdid, post::ClearLegacyRsdpCopy>(HOOK_BEFORE_LEGACY_BOOT),

    Row<post::LegacyBootFallback>(HOOK_AFTER_LEGACY_BOOT),

    Row<
        post::ClosePostTimer,
        post::SetModeFromEdid,
        post::LegacyTableCopyHook,
        post::PreBootNotify,
        post::BootOsLoaderDirect
        >(HOOK_BEFORE_EFI_BOOT),

    Row<post::BootReturnNotify>(HOOK_AFTER_EFI_BOOT),

    Row<post::IncrementUpdateCount>(HOOK_CHANGES_SAVED),

    Row<post::UpdateSecureVarPresent, post::PcrBankControls>(HOOK_DEFAULTS_LOADED),

    Row<>(HOOK_POST_WAIT_TICK),

    Row<>(HOOK_RESERVED_0010),
    Row<>(HOOK_RESERVED_0011),
    Row<>(HOOK_RESERVED_0012),
    Row<>(HOOK_RESERVED_0013),

    Row<post::EncodePassword>(HOOK_ENCODE_PASSWORD),

    Row<tui::GetColorScheme>(HOOK_COLOR_SCHEME),

    Row<>(HOOK_INPUT_REJECTED),
    Row<>(HOOK_USER_DEFAULTS_RESTORED),
    Row<>(HOOK_DEFAULTS_CACHES_BUILT),

    Row<post::UpdateSecureVarPresent>(HOOK_PREVIOUS_VALUES_LOADED),

    Row<>(HOOK_VALUE_CHANGED),
    Row<>(HOOK_RESERVED_001B),

    Row<gui::SetBbsPopupCalled>(HOOK_BOOT_MENU_BOOT),

    Row<LoadDefaultsMember>(HOOK_LOAD_DEFAULTS),

    Row<post::ClearCmosFlagHook, post::OlmSetupProbe, post::AtaSetFeaturesBeforeReset>(HOOK_SETUP_EXIT_RESET),

    Row<>(HOOK_RESERVED_001F),

    Row<>(HOOK_LAUNCH_BOOT_OPTION),
    Row<>(HOOK_POST_CONSOLE_READY),

    Row<ReparentFormsetPages,
        post::CacheOlmSetup<post::CpuSignature::Generation2>,
        post::CacheOlmSetup<post::CpuSignature::Generation3>,
        post::CacheOlmSetup<post::CpuSignature::Generation5>>(HOOK_SETUP_DATA_READY),

    Row<post::SignalConInReady>(HOOK_POST_SCREEN_DRAWN),
    Row<>(HOOK_RESERVED_0024),

    Row<>(HOOK_QUIET_BOOT_OFF),

    Row<post::CsmPolicyHook, InstallVariableBufferProtocol>(HOOK_SETUP_DATA_READY_LATE),
    Row<>(HOOK_RESERVED_0027),
};
// clang-format on

}  // namespace

constexpr std::span<const HookRow> HookTable = kRows;

bool PostSecurityHook() {
  bool passed = false;
  ForEachHookMember(HOOK_POST_SECURITY, post::CheckPasswordAtPost,
                    [&](auto member) { passed |= member(); });
  return passed;
}

platform::ActionCode KeyToActionHook(const platform::KeyRecord& key) {
  platform::ActionCode action{};
  ForEachHookMember(HOOK_KEY_TO_ACTION, tui::MapKeyToAction,
                    [&](auto member) { action = member(key); });
  return action;
}

void PostKeyPollHook(EFI_EVENT event, void* context) {
  InvokeHookWithArgs(HOOK_POST_KEY_POLL, post::PostKeyCheck, event, context);
}

void EncodePasswordHook(std::span<char16_t> field) {
  InvokeHookWithArgs(HOOK_ENCODE_PASSWORD, post::EncodePassword, field);
}

platform::ColorScheme GetColorSchemeHook() {
  platform::ColorScheme scheme{};
  InvokeHookWithArgs(HOOK_COLOR_SCHEME, tui::GetColorScheme, scheme);
  return scheme;
}

EFI_STATUS LoadDefaultsHook(const VariableCache& defaults, const platform::MessageSpec* question) {
  EFI_STATUS result = EFI_SUCCESS;
  ForEachHookMember(HOOK_LOAD_DEFAULTS, LoadDefaultsMember, [&](auto member) {
    const EFI_STATUS status = member(defaults, question);
    if (!EFI_ERROR(result)) result = status;
  });
  return result;
}

}  // namespace engine
