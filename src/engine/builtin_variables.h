#pragma once

#include <cstdint>

namespace engine {

/// The position of a variable in the variable list, and so in each variable cache.
using VariableIndex = uint32_t;

/// The variable of a question that has no storage. It is beyond every list.
constexpr VariableIndex kNoVariable = 0xFFFFFFFF;

/// The variables that every built-in setup data holds at a fixed index.
namespace var {

constexpr VariableIndex kSetup = 0;
/// `PlatformLang`. Controls see the index of the language instead of its code.
constexpr VariableIndex kLanguage = 1;
constexpr VariableIndex kPostTimeout = 2;
constexpr VariableIndex kUserDefaults = 3;
/// The elements of a SpecialKind::QuestionList.
constexpr VariableIndex kQuestionList = 4;
/// `ZebKwoSetup`.
constexpr VariableIndex kPasswords = 5;
/// `IDESecDev`.
constexpr VariableIndex kDriveSecurity = 6;
constexpr VariableIndex kBootOrder = 7;
constexpr VariableIndex kLegacyDevOrder = 8;
constexpr VariableIndex kDeleteBootOption = 9;
constexpr VariableIndex kAddBootOption = 10;
/// `BootManager`: the number of boot options.
constexpr VariableIndex kBootManager = 11;
/// `BootNowCount`: the number of boot-menu entries.
constexpr VariableIndex kBootNowCount = 12;
/// `LegacyDev`: the number of legacy groups.
constexpr VariableIndex kLegacyDev = 13;
/// The number of devices in the legacy group being edited.
constexpr VariableIndex kLegacyDeviceCount = 15;
constexpr VariableIndex kDynamicPageCount = 18;
/// `DriverManager`: the number of driver options.
constexpr VariableIndex kDriverManager = 22;
constexpr VariableIndex kDriverOrder = 23;
constexpr VariableIndex kAddDriverOption = 24;
constexpr VariableIndex kDeleteDriverOption = 25;

}  // namespace var

/// The size of `ZebKwoSetup`; it starts with the user's and the administrator's password.
constexpr uint16_t kPasswordsVariableSize = 81;

/// The store whose first u16 tells the board that saving will end in a reset.
constexpr uint32_t kResetRequestStoreId = 0xF017;

/// Whether the variable at this index lives in NVRAM whatever its flags say.
constexpr bool IsDirectIndex(VariableIndex index) {
  return (index >= 1 && index <= 15) || (index >= 22 && index <= 25) ||
         (index >= 47 && index <= 54);
}

}  // namespace engine
