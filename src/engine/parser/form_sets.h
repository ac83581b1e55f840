#pragma once

// Turning the form sets of the HII database into the setup data.

#include <memory>
#include <optional>
#include <vector>

#include "engine/records.h"
#include "uefi/hii.h"

namespace engine {

/// Builds the setup data from the built-in section and every form set, or from those of
/// ActiveSendForm alone. This begins a setup run.
EFI_STATUS ParseAllFormSets();

/// Returns to the built-in variables and no pages. Every page and control is gone afterwards.
void ResetSetupData();

/// Of BuildDefaultsFromControls: the manufacturing defaults instead of the standard ones.
inline constexpr uint32_t kManufacturingDefaultsFlag = 0x20;

/// A new current-value cache from the variable snapshot, with the defaults of the controls laid
/// over every variable that the engine does not store itself.
EFI_STATUS BuildDefaultsFromControls(std::vector<Bytes>& cache, uint32_t flags);

/// Every package list of the HII database, or those that hold a package of that type.
std::vector<EFI_HII_HANDLE> ListPackageLists(uint8_t type = EFI_HII_PACKAGE_TYPE_ALL);

/// A copy of the handle's first forms package, header included. Null unless it holds a form set.
std::shared_ptr<const Bytes> GetFormSetPackage(EFI_HII_HANDLE handle);

struct FormSetStrings {
  uint16_t title = 0;
  uint16_t help = 0;
};

/// The strings of the FORM_SET opcode of a form set that the run knows.
std::optional<FormSetStrings> GetFormSetStringsByHandle(EFI_HII_HANDLE handle);

struct FormSetClass {
  uint16_t form_set_class = 0;
  uint16_t subclass = 0;
};

/// The class and subclass of a form set that the run knows.
std::optional<FormSetClass> GetFormSetClassByHandle(EFI_HII_HANDLE handle);

}  // namespace engine
