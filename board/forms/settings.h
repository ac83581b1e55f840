#pragma once

// The settings that only the board knows.

#include <cstdint>

#include "uefi/variable.h"

namespace board {

/// The vendor of the variables that only the forms know.
inline constexpr EFI_GUID kFormsVendor = "5F0E7D52-3B9C-4A61-9E48-C2D17A6B80F3"_guid;

enum class Feature : uint8_t { Auto, Enabled, Disabled };
enum class AfterPowerLoss : uint8_t { PowerOff, PowerOn, LastState };
enum class GraphicsDevice : uint8_t { Card = 1, Integrated = 2 };

#pragma pack(push, 1)

/// New fields go at the end: a stored value of an older BIOS keeps the bytes that it has.
struct BoardSettings {
  static constexpr uefi::Variable kVariable{u"BoardSettings", kFormsVendor};
  static constexpr size_t kAssetTagLength = 20;

  char16_t asset_tag[kAssetTagLength];

  uint8_t virtualization;
  Feature multithreading;
  Feature idle_states;

  Feature iommu;
  uint8_t above_4g_decoding;
  uint8_t resizable_bar;
  uint8_t slot_generation;  ///< 0: automatic.
  GraphicsDevice display_order[2];

  uint8_t sata_controller;
  uint8_t sata_hot_plug;

  uint8_t legacy_usb;
  uint8_t xhci_hand_off;
  uint8_t usb_storage;

  uint8_t audio;
  uint8_t lan;
  uint8_t serial_port;
  uint16_t serial_port_address;

  AfterPowerLoss after_power_loss;
  uint8_t erp;
  uint8_t wake_on_pcie;
  uint8_t wake_on_alarm;
  uint8_t alarm_hour;
  uint8_t alarm_minute;

  /// For each row of the monitor tab: 1 hides its reading.
  uint8_t reading_ignored[9];
};

enum class VoltageMode : uint8_t { Auto, Manual, Offset };

/// Zero stands for "Auto" throughout, except in the numbers that are typed.
struct TuningSettings {
  static constexpr uefi::Variable kVariable{u"TuningSettings", kFormsVendor};

  uint16_t memory_clock;  ///< MHz.
  uint8_t manual_ratio;
  uint8_t ratio;
  Feature boost;
  int8_t boost_curve;

  VoltageMode core_mode;
  uint16_t core_millivolts;
  uint8_t core_offset_negative;
  uint16_t core_offset_millivolts;
  uint8_t load_line_level;
  uint16_t rail_millivolts[8];

  uint16_t timings[28];  ///< Clocks, in the order of the timings page.
};

/// Bit n: place n of the deleting row holds an option. Setup keeps it with the unsaved values, so a
/// deletion that is discarded brings its option back.
struct DeletableOptions {
  static constexpr uefi::Variable kVariable{u"DeletableOptions", kFormsVendor, uefi::kVolatileBoot};

  uint16_t boot;
  uint16_t driver;
};

#pragma pack(pop)

}  // namespace board
