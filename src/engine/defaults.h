#pragma once

#include <cstddef>

#include "engine/variable_cache.h"
#include "platform/passwords.h"

namespace engine {

/// The passwords at the start of the password variable, which only their own dialogs change.
inline constexpr size_t kPasswordBytes = offsetof(platform::ZebKwoSetup, quiet_boot);

/// The value of the language variable when the defaults were built, which is when setup started.
inline Bytes LanguageAtStart;

/// Builds StandardDefaults and ManufacturingDefaults, the default orders included. Where an order
/// or the room for a copy cannot be had, its failure, and both caches stay as they were.
EFI_STATUS BuildDefaultsCaches();

/// Puts the default boot, driver and legacy device orders into the defaults caches. The
/// manufacturing defaults hold none. An order that is not stored is empty; where one cannot be
/// read or had, its failure, and the caches stay as they were.
EFI_STATUS LoadDefaultOrders();

/// Fills both defaults caches with the stored values, overlaid with the controls' defaults and
/// then with the `StdDefaults` and `MfgDefaults` store images. Where the room for a copy or for
/// an image's value cannot be had, EFI_OUT_OF_RESOURCES, and both caches stay as they were.
EFI_STATUS LoadDefaults();

/// Puts the defaults of a page that was added during the run into the defaults caches. They also
/// become the current values of the variables in `without_value`, which is sorted.
void ApplyPageDefaults(const PageInfo& page, std::span<const VariableIndex> without_value);

/// Brings the password variable to its present size, creating it on blank NVRAM.
EFI_STATUS UpgradeEngineSetupVariable();

/// Packs the current values into the user-defaults variable and stores it.
EFI_STATUS SaveUserDefaults();

/// A user may not change what is greyed out or hidden, neither row by row nor all at once.
bool IsKeptFromUser(const ControlInfo& control);

/// Copies the user defaults back into the current cache, but for the passwords and what is kept
/// from a user. A damaged record changes nothing.
EFI_STATUS RestoreUserDefaults();

}  // namespace engine
