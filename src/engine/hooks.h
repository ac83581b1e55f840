#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

#include "engine/variable_cache.h"
#include "platform/action_code.h"
#include "platform/color_scheme.h"
#include "platform/extended_key_code.h"
#include "uefi/base.h"

namespace platform {
struct MessageSpec;
}

/// The engine's extension points. Board and platform code joins a hook by adding a member to its
/// row in driver/hook_table.cpp. Invoking a hook runs the row's members in order; the default named
/// at the invoking site runs only when the table has no row for the hook.
namespace engine {

using HookId = uint32_t;

/// A hook: its identifier, typed with the signature of its members.
template <typename Signature>
struct Hook {
  using Member = Signature*;
  HookId id;
};

inline constexpr Hook<void()> HOOK_POST_LOGO_SCREEN{0xFFFF0001};
inline constexpr Hook<bool()> HOOK_POST_SECURITY{0xFFFF0002};
inline constexpr Hook<void()> HOOK_SETUP_ENTRY{0xFFFF0003};
inline constexpr Hook<void()> HOOK_BOOT_CONTINUE{0xFFFF0004};
inline constexpr Hook<void()> HOOK_DRIVER_START{0xFFFF0005};
inline constexpr Hook<void()> HOOK_POST_START{0xFFFF0006};
inline constexpr Hook<platform::ActionCode(platform::KeyRecord)> HOOK_KEY_TO_ACTION{0xFFFF0007};
inline constexpr Hook<void(EFI_EVENT, void*)> HOOK_POST_KEY_POLL{0xFFFF0008};
inline constexpr Hook<void()> HOOK_BEFORE_LEGACY_BOOT{0xFFFF0009};
inline constexpr Hook<void()> HOOK_AFTER_LEGACY_BOOT{0xFFFF000A};
inline constexpr Hook<void()> HOOK_BEFORE_EFI_BOOT{0xFFFF000B};
inline constexpr Hook<void()> HOOK_AFTER_EFI_BOOT{0xFFFF000C};
inline constexpr Hook<void()> HOOK_CHANGES_SAVED{0xFFFF000D};
inline constexpr Hook<void()> HOOK_DEFAULTS_LOADED{0xFFFF000E};
inline constexpr Hook<void()> HOOK_POST_WAIT_TICK{0xFFFF000F};
/// Turns the typed password in the field into its stored form, in place.
inline constexpr Hook<void(std::span<char16_t>)> HOOK_ENCODE_PASSWORD{0xFFFF0014};
/// Each member may change the colours that the members before it chose.
inline constexpr Hook<void(platform::ColorScheme&)> HOOK_COLOR_SCHEME{0xFFFF0015};
inline constexpr Hook<void()> HOOK_INPUT_REJECTED{0xFFFF0016};
inline constexpr Hook<void()> HOOK_USER_DEFAULTS_RESTORED{0xFFFF0017};
inline constexpr Hook<void()> HOOK_DEFAULTS_CACHES_BUILT{0xFFFF0018};
inline constexpr Hook<void()> HOOK_PREVIOUS_VALUES_LOADED{0xFFFF0019};
inline constexpr Hook<void()> HOOK_VALUE_CHANGED{0xFFFF001A};
inline constexpr Hook<void()> HOOK_BOOT_MENU_BOOT{0xFFFF001C};
/// Takes the defaults to load and the question to ask first, or null. A member that could not load
/// them gives its failure.
inline constexpr Hook<EFI_STATUS(const VariableCache&, const platform::MessageSpec*)>
    HOOK_LOAD_DEFAULTS{0xFFFF001D};
inline constexpr Hook<void()> HOOK_SETUP_EXIT_RESET{0xFFFF001E};
inline constexpr Hook<void()> HOOK_LAUNCH_BOOT_OPTION{0xFFFF0020};
inline constexpr Hook<void()> HOOK_POST_CONSOLE_READY{0xFFFF0021};
inline constexpr Hook<void()> HOOK_SETUP_DATA_READY{0xFFFF0022};
inline constexpr Hook<void()> HOOK_POST_SCREEN_DRAWN{0xFFFF0023};
inline constexpr Hook<void()> HOOK_QUIET_BOOT_OFF{0xFFFF0025};
inline constexpr Hook<void()> HOOK_SETUP_DATA_READY_LATE{0xFFFF0026};

// Rows that nothing in this driver invokes; a board may still give them members.
inline constexpr Hook<void()> HOOK_RESERVED_0010{0xFFFF0010};
inline constexpr Hook<void()> HOOK_RESERVED_0011{0xFFFF0011};
inline constexpr Hook<void()> HOOK_RESERVED_0012{0xFFFF0012};
inline constexpr Hook<void()> HOOK_RESERVED_0013{0xFFFF0013};
inline constexpr Hook<void()> HOOK_RESERVED_001B{0xFFFF001B};
inline constexpr Hook<void()> HOOK_RESERVED_001F{0xFFFF001F};
inline constexpr Hook<void()> HOOK_RESERVED_0024{0xFFFF0024};
inline constexpr Hook<void()> HOOK_RESERVED_0027{0xFFFF0027};

/// One row of the table; made by `Row`, which checks the members against the hook's signature.
struct HookRow {
  HookId id;
  const void* members;  ///< An array of the hook's `Member` type.
  size_t count;
};

/// Every row of this driver. Defined in driver/hook_table.cpp.
extern const std::span<const HookRow> HookTable;

/// The row of a hook, or null when it has none.
const HookRow* FindHook(HookId id);

namespace hook_detail {

/// Calls `kFunction` as a hook member, dropping a result that the hook has no use for.
template <auto kFunction, typename Result, typename... Arguments>
Result Call(Arguments... arguments) {
  if constexpr (std::is_void_v<Result>) {
    static_cast<void>(kFunction(arguments...));
  } else {
    return kFunction(arguments...);
  }
}

template <typename Signature, auto... kFunctions>
struct Members;

template <typename Result, typename... Arguments, auto... kFunctions>
struct Members<Result(Arguments...), kFunctions...> {
  static constexpr Result (*kList[])(Arguments...) = {&Call<kFunctions, Result, Arguments...>...,
                                                      nullptr};
};

}  // namespace hook_detail

/// The row that makes `hook` call `kFunctions` in order: `Row<First, Second>(HOOK_POST_START)`.
template <auto... kFunctions, typename Signature>
constexpr HookRow Row(Hook<Signature> hook) {
  return {hook.id, hook_detail::Members<Signature, kFunctions...>::kList, sizeof...(kFunctions)};
}

/// Hands `visit` each function that invoking `hook` runs: its members, or `fallback` without a row.
template <typename Signature, typename Visitor>
void ForEachHookMember(Hook<Signature> hook, typename Hook<Signature>::Member fallback,
                       Visitor visit) {
  const HookRow* row = FindHook(hook.id);
  if (!row) {
    if (fallback) visit(fallback);
    return;
  }
  const auto* members = static_cast<const typename Hook<Signature>::Member*>(row->members);
  for (auto member : std::span(members, row->count)) visit(member);
}

/// Invokes a hook that takes no arguments.
void InvokeHook(Hook<void()> hook, void (*fallback)() = nullptr);

/// Invokes a hook with arguments; `fallback` may be null.
template <typename... Arguments>
void InvokeHookWithArgs(Hook<void(Arguments...)> hook,
                        typename Hook<void(Arguments...)>::Member fallback,
                        std::type_identity_t<Arguments>... arguments) {
  ForEachHookMember(hook, fallback, [&](auto member) { member(arguments...); });
}

// The invokers below bring their own defaults, so they are defined beside the table.

/// Runs the security checks of POST. True when one of them prompted for a password and got it.
bool PostSecurityHook();

/// The action of a key, as the last member sees it.
platform::ActionCode KeyToActionHook(const platform::KeyRecord& key);

/// Polls the POST hot keys. Also serves as the notify function of the POST timers.
void PostKeyPollHook(EFI_EVENT event = nullptr, void* context = nullptr);

/// The colours of the text dialogs.
platform::ColorScheme GetColorSchemeHook();

/// Loads the defaults into the pages. The first failure of a member, if any.
EFI_STATUS LoadDefaultsHook(const VariableCache& defaults, const platform::MessageSpec* question);

}  // namespace engine
