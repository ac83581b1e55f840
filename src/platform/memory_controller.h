// Where the memory controllers keep their timings. A field is known by the string identifier of the
// prompt with which the board's forms set it.
#pragma once

#include <cstdint>

namespace platform {

/// Holds the address at which PCI configuration space is mapped, and whether it is.
inline constexpr uint32_t kConfigSpaceMsr = 0xC0010058;
inline constexpr uint64_t kConfigSpaceEnabled = 1;
inline constexpr uint64_t kConfigSpaceBaseMask = 0xFFFF'FFF0'0000;

/// The offset of a register of bus 0 in that mapping.
constexpr uint32_t ConfigOffset(uint32_t device, uint32_t function, uint32_t offset) {
  return device << 15 | function << 12 | offset;
}

struct TimingField {
  uint16_t prompt;
  uint16_t offset;
  uint16_t mask;
  uint8_t shift;
  /// Added to the field for showing it.
  uint8_t bias = 0;
};

/// The controllers on the system management network.
namespace umc {

inline constexpr uint32_t kSmnIndex = ConfigOffset(0, 0, 0xB8);
inline constexpr uint32_t kSmnData = ConfigOffset(0, 0, 0xBC);

inline constexpr uint32_t kFirstBase = 0x50000;
inline constexpr uint32_t kSecondBase = 0x150000;

/// Zero for a channel without memory.
inline constexpr TimingField kClockRatio = {0, 0x200, 0x7F, 0};

inline constexpr TimingField kFields[] = {
    {2038, 0x204, 0x3F, 0},    // tCL
    {2042, 0x208, 0x3F, 16},   // tRP
    {2044, 0x204, 0x7F, 8},    // tRAS
    {2183, 0x204, 0x3F, 16},   // tRCDRD
    {2185, 0x204, 0x3F, 24},   // tRCDWR
    {2153, 0x20C, 0x1F, 8},    // tRRD_L
    {2147, 0x20C, 0x1F, 0},    // tRRD_S
    {2236, 0x208, 0xFF, 0},    // tRC
    {2238, 0x20C, 0x1F, 0},    // tRRD_S
    {2240, 0x20C, 0x1F, 8},    // tRRD_L
    {2242, 0x210, 0x7F, 0},    // tFAW
    {2244, 0x214, 0x1F, 8},    // tWTR_S
    {2246, 0x214, 0x7F, 16},   // tWTR_L
    {2248, 0x218, 0x7F, 0},    // tWR
    {2250, 0x21C, 0xFFF, 20},  // tRCPage
    {2252, 0x220, 0xF, 24},    // tRDRD_SCL
    {2254, 0x224, 0xF, 24},    // tWRWR_SCL
    {2256, 0x260, 0x7FF, 0},   // tRFC
    {2258, 0x260, 0x7FF, 11},  // tRFC2
    {2260, 0x260, 0x3FF, 22},  // tRFC4
    {2262, 0x214, 0x3F, 0},    // tCWL
    {2264, 0x20C, 0x1F, 24},   // tRTP
    {2266, 0x228, 0x1F, 8},    // tRDWR
    {2268, 0x228, 0xF, 0},     // tWRRD
    {2270, 0x224, 0xF, 16},    // tWRWR_SC
    {2272, 0x224, 0xF, 8},     // tWRWR_SD
    {2274, 0x224, 0xF, 0},     // tWRWR_DD
    {2276, 0x220, 0xF, 16},    // tRDRD_SC
    {2278, 0x220, 0xF, 8},     // tRDRD_SD
    {2280, 0x220, 0xF, 0},     // tRDRD_DD
    {2282, 0x254, 0x1F, 24},   // tCKE
};

}  // namespace umc

/// The older controllers, which take turns behind one PCI function.
namespace dct {

inline constexpr uint32_t kDevice = 0x18;
inline constexpr uint32_t kSelect = ConfigOffset(kDevice, 1, 0x10C);
inline constexpr uint32_t kSelectMask = 0x7;

/// The offsets below count from here.
inline constexpr uint32_t kRegisters = ConfigOffset(kDevice, 2, 0);
inline constexpr uint32_t kChipSelectBases[] = {0x40, 0x48};
inline constexpr uint32_t kPhyIndex = 0x98;
inline constexpr uint32_t kPhyData = 0x9C;
inline constexpr uint32_t kPhyDone = 1u << 31;

// clang-format off
inline constexpr TimingField kFields[] = {
    {2038, 0x200, 0x1F, 0},   {2040, 0x200, 0x1F, 8},    {2042, 0x200, 0x1F, 16},
    {2044, 0x200, 0x3F, 24},  {2106, 0x094, 0x1, 20, 1}, {2046, 0x204, 0x7F, 0},
    {2145, 0x204, 0xF, 24},   {2147, 0x204, 0xF, 8},     {2153, 0x204, 0xF, 12},
    {2048, 0x20C, 0xF, 8},    {2155, 0x20C, 0xF, 12},    {2143, 0x20C, 0x1F, 0},
    {2149, 0x22C, 0x1F, 0},   {2151, 0x204, 0x3F, 16},   {2050, 0x2A0, 0x7FF, 16},
    {2165, 0x218, 0x3, 30},   {2167, 0x218, 0xF, 24},    {2169, 0x218, 0xF, 16},
    {2171, 0x218, 0xF, 8},    {2173, 0x218, 0xF, 0},     {2175, 0x21C, 0xF, 28},
    {2177, 0x21C, 0xF, 24},   {2179, 0x21C, 0x1F, 16},   {2181, 0x21C, 0x1F, 8},
    {2208, 0x214, 0xF, 16},   {2210, 0x214, 0xF, 8},     {2212, 0x214, 0xF, 0},
    {2214, 0x20C, 0x7FF, 20}, {2206, 0x094, 0x1, 15},    {2216, 0x208, 0x3FF, 20},
    {2218, 0x208, 0xFFFF, 0}, {2220, 0x220, 0x3F, 8},    {2222, 0x220, 0xF, 0},
    {2224, 0x224, 0xFF, 24},  {2226, 0x224, 0xF, 8},     {2228, 0x224, 0x1F, 0},
    {2230, 0x228, 0xFF, 8},   {2234, 0x22C, 0xFF, 24},
};
// clang-format on

}  // namespace dct
}  // namespace platform
