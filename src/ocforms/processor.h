#pragma once

#include <cstdint>
#include <optional>

namespace ocforms {

/// One bit for each group of processors. The names give the extended and the base model.
using PyxFamilyMask = uint32_t;

namespace family {
inline constexpr PyxFamilyMask kFamily15 = 0x1;
inline constexpr PyxFamilyMask kModel01Desktop = 0x2;
inline constexpr PyxFamilyMask kModel01Workstation = 0x8;
inline constexpr PyxFamilyMask kModel08Desktop = 0x40;
inline constexpr PyxFamilyMask kModel08Workstation = 0x100;
inline constexpr PyxFamilyMask kModel11 = 0x400;
inline constexpr PyxFamilyMask kModel11Fused = 0x800;
inline constexpr PyxFamilyMask kModel18 = 0x4000;
inline constexpr PyxFamilyMask kModel18Fused = 0x8000;
inline constexpr PyxFamilyMask kModel18FusedPlain = 0x10000;
/// The forms know this group, but no processor is taken for it.
inline constexpr PyxFamilyMask kServer = 0x20000;
inline constexpr PyxFamilyMask kModel3x = 0x40000;
inline constexpr PyxFamilyMask kModel7x = 0x80000;
inline constexpr PyxFamilyMask kModel6x = 0x100000;

/// The supported processors with graphics of their own, and the supported later ones.
inline constexpr PyxFamilyMask kWithGraphics = kModel18 | kModel18FusedPlain;
inline constexpr PyxFamilyMask kWithOwnFabricClock = kModel3x | kModel7x | kModel6x;
}  // namespace family

inline constexpr PyxFamilyMask PyxSupportedFamilies =
    family::kWithGraphics | family::kWithOwnFabricClock;

struct Processor {
  PyxFamilyMask family = 0;
  /// The management unit's word on what is allowed, where it can be read.
  std::optional<uint32_t> PyxSmuWord;

  /// What is not known is allowed.
  bool Allows(uint32_t permission) const { return !PyxSmuWord || (*PyxSmuWord & permission); }
  bool IsSupported() const;
};

Processor DetectCpuFamily();

/// Nothing without the management unit's protocol.
std::optional<uint32_t> ReadSmuWord(uint32_t index);

}  // namespace ocforms
