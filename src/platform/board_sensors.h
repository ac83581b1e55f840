// What the board's drivers measure and know about the processor and the memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/base.h"

namespace platform {

enum class Sensor : uint16_t {
  None = 0,
  CpuTemperature = 2526,
  BoardTemperature = 2528,
  CpuFan = 2530,
  ChassisFan1 = 2532,
  ChassisFan2 = 2534,
  CpuVoltage = 2536,
  Rail3V3 = 2538,
  Rail5V = 2540,
  Rail12V = 2542,
};

struct SensorReadoutProtocol {
  static constexpr EFI_GUID kGuid = "4F52A445-7682-45AB-B2CE-2E152D0CB4E6"_guid;

  int32_t (*ReadTemperature)(Sensor sensor);  ///< In tenths of a degree Celsius.
  int32_t (*ReadVoltage)(Sensor sensor);      ///< In millivolts.
  int32_t (*ReadFanSpeed)(Sensor sensor);     ///< In revolutions per minute.
};

struct CpuMemoryInfoProtocol {
  static constexpr EFI_GUID kGuid = "C95F8BD2-6C07-488D-95D3-603597ACFABF"_guid;

  uint32_t cpu_mhz;
  uint32_t base_clock_tenths;  ///< In tenths of a megahertz.
  uint32_t ratio_thousandths;
  uint32_t dram_mhz;
  uint32_t memory_megabytes;
};
static_assert(sizeof(CpuMemoryInfoProtocol) == 20);

/// The output of one voltage regulator. Each is installed under a GUID of its own, from `supply`.
struct VoltageReadoutProtocol {
  /// That of the memory's regulator.
  static constexpr EFI_GUID kGuid = "6895BF48-92A7-4AAE-BDC8-7E8B1231C4FF"_guid;

  EFI_STATUS (*Read)(uint64_t* millivolts);
};

namespace supply {

inline constexpr EFI_GUID kCpu = "2AE82C66-56F0-47CC-AC88-6413DF3D2B13"_guid;
inline constexpr EFI_GUID kSoc = "6AFC9097-9A43-4BDC-80BF-487167967DB8"_guid;
inline constexpr EFI_GUID kDram = VoltageReadoutProtocol::kGuid;
inline constexpr EFI_GUID kChipset1V05 = "D9E31335-3EAE-43A0-927D-353E730E9C02"_guid;
inline constexpr EFI_GUID kChipset2V5 = "7A820971-026C-4413-8509-D128274A2B7B"_guid;
inline constexpr EFI_GUID kPll1V8 = "100B7135-7E0D-4F78-A011-5CBD6839E92A"_guid;
inline constexpr EFI_GUID kDramTermination = "9655D846-8F47-4C1C-BC18-97C1837393AE"_guid;
inline constexpr EFI_GUID kDramVpp = "BA096440-09FB-4703-A9FB-10EF9CA40778"_guid;
inline constexpr EFI_GUID kVddp = "B5C460EC-F065-4B46-A46C-57A579B0BDA3"_guid;

}  // namespace supply

struct DimmInfoRecord {
  char16_t module[52];  ///< Not terminated when it is full.
  uint64_t megabytes;
  uint64_t mhz;
};
static_assert(sizeof(DimmInfoRecord) == 120 && offsetof(DimmInfoRecord, megabytes) == 104);

struct DimmInfoProtocol {
  static constexpr EFI_GUID kGuid = "2B1A35EE-E799-40B4-A7BB-B3EA3535D1C7"_guid;

  /// Fails for an empty slot. The slots are A1, A2, B1 and B2.
  EFI_STATUS (*GetDimmInfo)(uint8_t slot, DimmInfoRecord* record);
};

struct CpuNameRecord {
  /// As CPUID gives it: not terminated when it is full.
  char brand[48];
};

struct CpuNameProtocol {
  static constexpr EFI_GUID kGuid = "7E4A1C93-58D2-4B6F-A0E7-2C91F36D84B5"_guid;

  /// The record stays the driver's.
  EFI_STATUS (*GetCpuName)(CpuNameProtocol* self, size_t processor, const CpuNameRecord** record);
};

}  // namespace platform
