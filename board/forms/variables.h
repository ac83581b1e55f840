#pragma once

// The variables of the built-in setup data. Each is also a store of the board's form set.

#include <array>
#include <bit>
#include <cstdint>

#include "board/forms/settings.h"
#include "board/monitor/fan_defaults.h"
#include "engine/records.h"
#include "platform/boot_manager.h"
#include "platform/engine_variables.h"
#include "platform/hdd_security.h"
#include "platform/led_settings.h"
#include "platform/network_stack.h"
#include "platform/passwords.h"
#include "platform/secure_boot.h"
#include "platform/setup_variable.h"
#include "platform/tuning_settings.h"
#include "uefi/global_variables.h"

namespace board {

using engine::VariableIndex;

/// The indices that the engine fixes, and those that this board chose.
namespace var {

using namespace engine::var;

constexpr VariableIndex kLanguageCodes = 14;
constexpr VariableIndex kHealthEntryCount = 17;
constexpr VariableIndex kHealthDriverCount = 19;
constexpr VariableIndex kResetRequest = 20;
constexpr VariableIndex kBuiltInAction = 26;
constexpr VariableIndex kLaunchShell = 27;
constexpr VariableIndex kFanSettings = 31;
constexpr VariableIndex kFanPresets = 32;
constexpr VariableIndex kLighting = 33;
constexpr VariableIndex kOverclocking = 34;
constexpr VariableIndex kBoardSettings = 35;
constexpr VariableIndex kTuningSettings = 36;
constexpr VariableIndex kSecureBootSetup = 37;
constexpr VariableIndex kNetworkStack = 38;
// These are read from NVRAM and yet take a driver's values, which only a direct index allows.
constexpr VariableIndex kKeyStates = 47;
constexpr VariableIndex kSetupMode = 48;
constexpr VariableIndex kSecureBoot = 49;
constexpr VariableIndex kSystemAccess = 50;
constexpr VariableIndex kDeletableOptions = 51;

/// Stores of other drivers come after these, and so beyond the last index that is direct.
constexpr VariableIndex kCount = 55;

}  // namespace var

/// Where a variable's value is kept.
enum class Kept : uint8_t {
  /// In NVRAM, behind this driver's configuration access. Created with its defaults when missing.
  ByDriver,
  /// In NVRAM, which the engine reads and writes itself.
  InNvram,
  /// In NVRAM, which the engine only reads.
  ReadOnly,
  /// Nowhere but in the engine's cache.
  InCache,
};

// The rows of `kBuiltInVariables` read best with their index first; the padding costs a few hundred
// bytes of constants.
struct BuiltInVariable {  // NOLINT(clang-analyzer-optin.performance.Padding)
  VariableIndex index;
  uefi::Variable variable;
  uint16_t size;
  Kept kept;
  /// What the default stores start from, before the questions' defaults; zeros where it ends.
  uefi::ByteView initial = {};

  /// Whether the engine needs telling that the variable is not behind configuration access.
  constexpr bool IsEfiStore() const {
    return (kept == Kept::InNvram || kept == Kept::ReadOnly) && !engine::IsDirectIndex(index);
  }
};

constexpr uint16_t StoreIdOf(VariableIndex index) {
  return static_cast<uint16_t>(index == var::kResetRequest ? engine::kResetRequestStoreId
                                                           : index + 1);
}

// These three have GUIDs of their own, because a special record matches by GUID alone.
inline constexpr EFI_GUID kQuestionListGuid = "A41C6E07-92D5-4F38-B1A3-6D58E09F27C4"_guid;
inline constexpr EFI_GUID kBuiltInActionGuid = "0B83D9F4-6E21-4C7A-85F0-39A4C7E215DB"_guid;
inline constexpr uefi::Variable kHealthDriverCount{
    u"HealthDriverCount", "E6297A1B-D40F-4B85-A7C6-14F83B5D92E0"_guid, uefi::kVolatileBoot};

template <const auto& kValue>
inline constexpr auto kBytesOf = std::bit_cast<std::array<uint8_t, sizeof(kValue)>>(kValue);

inline constexpr uint16_t kOverclockingSize = 128;

// clang-format off
inline constexpr BuiltInVariable kBuiltInVariables[] = {
    {var::kSetup,              platform::SetupVariable::kVariable, sizeof(platform::SetupVariable), Kept::ByDriver},
    {var::kLanguage,           uefi::kPlatformLang,                              2, Kept::InNvram},
    {var::kPostTimeout,        uefi::kTimeout,                                   2, Kept::InNvram},
    {var::kUserDefaults,       {u"UserDefaults", kFormsVendor, uefi::kStoredBoot}, 4, Kept::InNvram},
    {var::kQuestionList,       {u"QuestionList", kQuestionListGuid},             4, Kept::ReadOnly},
    {var::kPasswords,          platform::ZebKwoSetup::kVariable, sizeof(platform::ZebKwoSetup), Kept::InNvram},
    {var::kDriveSecurity,      platform::IDESecDev::kVariable,   sizeof(platform::IDESecDev),   Kept::ReadOnly},
    {var::kBootOrder,          uefi::kBootOrder,                                 2, Kept::InNvram},
    {var::kLegacyDevOrder,     platform::kLegacyDevOrder,                        2, Kept::InNvram},
    {var::kDeleteBootOption,   {u"DeleteBootOption", kFormsVendor},              2, Kept::InCache},
    {var::kBootManager,        platform::kBootManager,                           2, Kept::ReadOnly},
    {var::kBootNowCount,       platform::kBootNowCount,                          2, Kept::ReadOnly},
    {var::kLegacyDev,          platform::kLegacyDev,                             2, Kept::ReadOnly},
    {var::kLanguageCodes,      uefi::kPlatformLangCodes,                         2, Kept::ReadOnly},
    {var::kLegacyDeviceCount,  {u"LegacyDeviceCount", platform::kLegacyDev.vendor}, 2, Kept::InCache},
    {var::kHealthEntryCount,   platform::kDrvHealthCtrlCnt,                      8, Kept::ReadOnly},
    {var::kDynamicPageCount,   platform::kDynamicPageCount,                      8, Kept::ReadOnly},
    {var::kHealthDriverCount,  kHealthDriverCount,                               2, Kept::ReadOnly},
    {var::kResetRequest,       {u"ResetRequest", kFormsVendor, uefi::kVolatileBoot}, 2, Kept::InNvram},
    {var::kDriverManager,      platform::kDriverManager,                         2, Kept::ReadOnly},
    {var::kDriverOrder,        uefi::kDriverOrder,                               2, Kept::InNvram},
    {var::kDeleteDriverOption, {u"DeleteDriverOption", kFormsVendor},            2, Kept::InCache},
    {var::kBuiltInAction,      {u"BuiltInAction", kBuiltInActionGuid},           2, Kept::InCache},
    {var::kLaunchShell,        {u"LaunchShell", platform::kShellFile},                     2, Kept::InCache},
    {var::kFanSettings,        platform::Brisa::kVariable,            sizeof(platform::Brisa),       Kept::ByDriver, kBytesOf<kDefaultFanSettings>},
    {var::kFanPresets,         platform::BrisaConfig::kVariable,      sizeof(platform::BrisaConfig), Kept::ByDriver, kBytesOf<kDefaultFanPresets>},
    {var::kLighting,           platform::SetupLedData::kVariable, sizeof(platform::SetupLedData), Kept::ByDriver},
    {var::kOverclocking,       platform::OcmrSettings::kVariable,     kOverclockingSize,      Kept::ByDriver},
    {var::kBoardSettings,      BoardSettings::kVariable,              sizeof(BoardSettings),  Kept::ByDriver},
    {var::kTuningSettings,     TuningSettings::kVariable,             sizeof(TuningSettings), Kept::ByDriver},
    {var::kSecureBootSetup,    platform::kSecureBootSetup,                       1, Kept::ByDriver},
    {var::kNetworkStack,       platform::NetworkStackVar::kVariable,  sizeof(platform::NetworkStackVar),  Kept::ByDriver},
    {var::kKeyStates,          platform::SecureVarPresent::kVariable, sizeof(platform::SecureVarPresent), Kept::ReadOnly},
    {var::kSetupMode,          {u"SetupMode", EFI_GLOBAL_VARIABLE},              1, Kept::ReadOnly},
    {var::kSecureBoot,         {u"SecureBoot", EFI_GLOBAL_VARIABLE},             1, Kept::ReadOnly},
    {var::kSystemAccess,       platform::kSystemAccess,                          1, Kept::ReadOnly},
    {var::kDeletableOptions,   DeletableOptions::kVariable,           sizeof(DeletableOptions), Kept::InNvram},
};
// clang-format on

/// Gives a meaning to the rows whose condition compares any variable of this GUID.
struct SpecialRecord {
  EFI_GUID guid;
  engine::SpecialKind kind;
  /// Enter on a row does what `kind` stands for.
  bool acts = true;
  /// Otherwise, if given: Enter starts the firmware file of `guid`, or else one of these files.
  const char16_t* launch_paths = nullptr;
};

inline constexpr SpecialRecord kSpecialRecords[] = {
    {platform::kBootManager.vendor, engine::SpecialKind::BootOptions, false},
    {platform::kBootNowCount.vendor, engine::SpecialKind::BootOptions},
    {kBuiltInActionGuid, engine::SpecialKind::BuiltInAction},
    {kQuestionListGuid, engine::SpecialKind::QuestionList},
    {EFI_GLOBAL_VARIABLE, engine::SpecialKind::Languages, false},
    {platform::kLegacyDev.vendor, engine::SpecialKind::LegacyGroups},
    {platform::IDESecDev::kGuid, engine::SpecialKind::DriveSecurity},
    {platform::kDynamicPageCount.vendor, engine::SpecialKind::DynamicPages},
    {kHealthDriverCount.vendor, engine::SpecialKind::HealthDrivers},
    {platform::kDrvHealthCtrlCnt.vendor, engine::SpecialKind::HealthEntries},
    {platform::kDriverManager.vendor, engine::SpecialKind::DriverOrder, false},
    {platform::kShellFile, engine::SpecialKind::None, false, u"\\Shell.efi|\\Shellx64.efi"},
};

}  // namespace board
