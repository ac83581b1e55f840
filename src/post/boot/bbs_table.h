#pragma once

#include <cstddef>
#include <span>

#include "uefi/device_path.h"
#include "uefi/protocol/legacy_bios.h"
#include "uefi/result.h"

namespace post {

/// The CSM, or null when the firmware has none.
EFI_LEGACY_BIOS_PROTOCOL* GetLegacyBios();

/// The CSM's own tables of legacy devices; changing an entry changes what it boots.
struct BbsTable {
  static uefi::Result<BbsTable> Get();

  /// Null for an index beyond the table.
  BBS_TABLE* Find(size_t index) const { return index < devices.size() ? &devices[index] : nullptr; }
  /// Empty when there is no such device, or it has no handle or no path.
  uefi::DevicePath PathOf(size_t index) const;

  std::span<BBS_TABLE> devices;
  std::span<const HDD_INFO> controllers;
};

}  // namespace post
