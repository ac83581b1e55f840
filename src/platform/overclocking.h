// What the overclocking form drivers need of the processor maker's firmware.
#pragma once

#include "uefi/base.h"

namespace platform {

/// Reads from the processor's system management unit.
struct OlmSmuAccessProtocol {
  static constexpr EFI_GUID kGuid = "264272B3-81D1-453A-8503-8989F4382E68"_guid;
  using Self = OlmSmuAccessProtocol;

  /// The words that say which kinds of overclocking are allowed: of extended model 1, and of the
  /// later ones.
  static constexpr uint32_t kFirstPermissionWord = 92;
  static constexpr uint32_t kPermissionWord = 44;
  static constexpr uint32_t kMayOverclock = 1 << 0;
  static constexpr uint32_t kMayOverdrive = 1 << 1;
  static constexpr uint32_t kMayOverclockGraphics = 1 << 4;
  /// Holds the rated power in watts in its third byte.
  static constexpr uint32_t kPowerWord = 35;

  void* reserved_0[3];
  EFI_STATUS(*ReadWord)
  (Self* self, uint32_t instance, uint32_t index, uint32_t* value, uint32_t* extra);
  EFI_STATUS (*ReadRegister)(Self* self, uint32_t instance, uint32_t address, uint32_t* value);
};
static_assert(offsetof(OlmSmuAccessProtocol, ReadWord) == 24);

/// Takes the overclocking settings. A platform serves either `SetItem` or the members for tokens.
struct OlmOverclockingProtocol {
  static constexpr EFI_GUID kGuid = "7189E04E-6284-4953-A543-A31F89A1A7BF"_guid;
  using Self = OlmOverclockingProtocol;

  /// The mode in which setup's settings are given.
  static constexpr uint8_t kSetupMode = 2;

  void* reserved_0;
  EFI_STATUS (*Commit)(Self* self);
  void* reserved_16[8];
  EFI_STATUS (*SetItem)(Self* self, uint32_t item, uint32_t* size, uint64_t* value);
  void* reserved_88;
  EFI_STATUS (*Open)(Self* self);
  EFI_STATUS (*Close)(Self* self);
  void* reserved_112;
  EFI_STATUS (*SetBoolean)(Self* self, uint8_t mode, uint32_t token, uint8_t value);
  void* reserved_128;
  EFI_STATUS (*Set8)(Self* self, uint8_t mode, uint32_t token, uint8_t value);
  void* reserved_144;
  EFI_STATUS (*Set16)(Self* self, uint8_t mode, uint32_t token, uint16_t value);
  void* reserved_160[4];
  EFI_STATUS (*SelectMode)(Self* self, uint8_t mode);
};
static_assert(offsetof(OlmOverclockingProtocol, SetItem) == 80);
static_assert(offsetof(OlmOverclockingProtocol, Open) == 96);
static_assert(offsetof(OlmOverclockingProtocol, SetBoolean) == 120);
static_assert(offsetof(OlmOverclockingProtocol, Set16) == 152);
static_assert(offsetof(OlmOverclockingProtocol, SelectMode) == 192);

/// The board's values in the platform configuration database.
namespace pcd {
// 16 bits, in millivolts.
inline constexpr size_t kVddio = 641;
inline constexpr size_t kVtt = 646;
inline constexpr size_t kVpp = 947;
// 32 bits: the processor's limits in watts and amperes.
inline constexpr size_t kPptLimit = 546;
inline constexpr size_t kTdcLimit = 538;
inline constexpr size_t kEdcLimit = 539;
}  // namespace pcd

}  // namespace platform
