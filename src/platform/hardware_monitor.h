// The hardware monitor and the fan chip, as their drivers offer them.
#pragma once

#include <cstdint>

#include "uefi/base.h"

namespace platform {

/// Which family of processors sits in the socket, and so how its memory controllers are reached.
enum class PlatformType : uint8_t {
  Unknown = 0,
  /// Two DCTs in PCI configuration space.
  Dct = 1,
  // Two UMCs on the system management network. With the swapped ones, channel A is the second.
  SwappedUmc = 2,
  Umc = 3,
  LaterUmc = 4,
  LaterSwappedUmc = 5,
};

struct HwMonitorAccessProtocol {
  static constexpr EFI_GUID kGuid = "9851740C-22E0-440D-9090-EF2D71C251C9"_guid;

  /// By how many degrees the fan chip reads the processor's temperature too low.
  static constexpr uint16_t kTemperatureOffset = 0x8290;
  /// A `PlatformType` and a flag.
  static constexpr uint16_t kStatus = 0x83B0;
  static constexpr uint8_t kStatusTypeMask = 0x0F;
  static constexpr uint8_t kStatusFlag = 0x80;

  void* reserved_0;
  EFI_STATUS (*ReadByte)(HwMonitorAccessProtocol* self, uint16_t number, uint8_t* value);
  void* reserved_2[2];
  /// Succeeds once the monitor answers.
  EFI_STATUS (*GetState)(HwMonitorAccessProtocol* self, uint64_t* state);
};
static_assert(sizeof(HwMonitorAccessProtocol) == 5 * sizeof(void*));

struct FanChipAccessProtocol {
  static constexpr EFI_GUID kGuid = "6903637D-EDB3-4B98-A0C3-D4AC7E878BC3"_guid;

  void* reserved[4];
  EFI_STATUS (*Read)(uint8_t bank, uint8_t number, uint8_t* value);
  EFI_STATUS (*Write)(uint8_t bank, uint8_t number, uint8_t value);
};
static_assert(sizeof(FanChipAccessProtocol) == 6 * sizeof(void*));

/// Asks the board to measure its fans and to store `FanCalibrateData` and `FanCalibrateFlag`.
inline constexpr EFI_GUID FanTuneRequestGuid = "11E1E16E-6536-45B2-B4BD-1BD92C0516DC"_guid;

}  // namespace platform
