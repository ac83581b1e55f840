#pragma once

// The setup data that comes with the driver, in a section of its own firmware file.

#include <vector>

#include "engine/records.h"
#include "uefi/result.h"

namespace engine {

/// A control that is not yet bound to its form set's package.
struct BuiltInControl {
  ControlInfo control;
  /// From the start of the forms package; 0 for none.
  size_t opcode_offset = 0;
  size_t condition_offset = 0;
};

struct BuiltInPage {
  PageInfo page;
  std::vector<BuiltInControl> controls;
};

struct BuiltInData {
  EFI_GUID root_form_set{};
  /// Page 0 is the root page, and has at least one control.
  std::vector<BuiltInPage> pages;
  std::vector<VariableInfo> variables;
  std::vector<SpecialVariable> special_variables;
  std::vector<PageIdInfo> page_ids;
  /// For each page id but the first, the length of the package that its pages were made from.
  std::vector<uint32_t> package_lengths;
};

/// What LoadSetupData has read.
inline BuiltInData BuiltIn;

/// Decodes what follows the section's GUID. EFI_VOLUME_CORRUPTED when a record lies outside it.
uefi::Result<BuiltInData> DecodeSetupSection(uefi::ByteView section);

/// Reads BuiltIn from the firmware file of that image.
EFI_STATUS LoadSetupData(EFI_HANDLE image);

/// Makes the setup data the built-in variables and page ids, without any page.
void MapSetupData();

}  // namespace engine
