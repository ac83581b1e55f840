// The variable that holds the overclocking settings.
#pragma once

#include <array>

#include "ocforms/processor.h"
#include "ocforms/visibility.h"
#include "uefi/forms/storage.h"
#include "uefi/variable.h"

namespace ocforms {

/// The processor maker's own choice. Such a setting is not applied.
inline constexpr uint8_t kAuto = 0xFF;
/// The same for the overdrive settings.
inline constexpr uint8_t kOverdriveAuto = 15;
/// Of a control byte: the settings that it governs take effect.
inline constexpr uint8_t kManual = 1;

inline constexpr uint8_t kOverdriveAdvanced = 2;
inline constexpr uint8_t kLimitsManual = 2;
inline constexpr uint32_t kHighestMillivolts = 1550;

/// Also the values of `EcoModeClass`, the mode that a processor may offer.
enum class EcoMode : uint8_t { Off = 0, Watts45 = 1, Watts65 = 2 };

/// The limits that an ECO mode sets. A processor offers a mode only if all of its own are higher.
struct EcoLimits {
  EcoMode mode;
  uint32_t rated_watts;
  uint32_t ppt;
  uint32_t tdc;
  uint32_t edc;
};
inline constexpr EcoLimits kEcoLimits[] = {{EcoMode::Watts65, 65, 87, 60, 90},
                                           {EcoMode::Watts45, 45, 60, 45, 65}};

/// A new record holds the defaults.
#pragma pack(push, 1)
struct PyxSetup {
  static constexpr uefi::Variable kVariable{u"PYX_SETUP",
                                            "5ED15DC0-EDEF-4161-9151-6014C4CC630C"_guid};
  /// The number of leading bytes whose meaning this build defines.
  static constexpr uint32_t kLayoutVersion = 357;

  template <size_t kSize>
  using Unused = std::array<uint8_t, kSize>;

  Unused<32> unused_0{};
  PyxFamilyMask family = 0;
  Unused<2> unused_36{};

  uint32_t cpu_frequency = 0;
  uint32_t cpu_voltage = 0;
  uint8_t downcore = 0;
  uint8_t ccd_control_server = 0;
  uint8_t ccd_control_model_3x = 0;
  uint8_t ccd_control_model_7x = 0;
  uint8_t core_control = 0;
  uint8_t core_control_two_ccx = 0;
  uint8_t smt = 1;
  Unused<2> unused_53{};
  std::array<uint8_t, 16> reserved_55{};
  Unused<5> unused_71{};

  uint8_t overclock = kAuto;
  uint8_t memory_clock = kAuto;
  uint8_t tcl = kAuto;
  uint8_t trcdrd = kAuto;
  uint8_t trcdwr = kAuto;
  uint8_t trp = kAuto;
  uint8_t tras = kAuto;
  uint8_t trc_control = 0;
  uint8_t trc = 57;
  uint8_t trrds = kAuto;
  uint8_t trrdl = kAuto;
  uint8_t tfaw_control = 0;
  uint8_t tfaw = 26;
  uint8_t twtrs = kAuto;
  uint8_t twtrl = kAuto;
  uint8_t twr_control = 0;
  uint8_t twr = 18;
  uint8_t trcpage_control = 0;
  uint16_t trcpage = 0;
  uint8_t trdrdscl_control = 0;
  uint8_t trdrdscl = 3;
  uint8_t twrwrscl_control = 0;
  uint8_t twrwrscl = 3;
  uint8_t trfc_control = 0;
  uint16_t trfc = 312;
  uint8_t trfc2_control = 0;
  uint16_t trfc2 = 192;
  uint8_t trfc4_control = 0;
  uint16_t trfc4 = 132;
  uint8_t unused_109 = 0;
  uint8_t proc_odt = kAuto;
  uint8_t tcwl = kAuto;
  uint8_t trtp = kAuto;
  uint8_t tcke = kAuto;
  uint8_t trdrdsc = kAuto;
  uint8_t trdrdsd = kAuto;
  uint8_t trdrddd = kAuto;
  uint8_t twrwrsc = kAuto;
  uint8_t twrwrsd = kAuto;
  uint8_t twrwrdd = kAuto;
  uint8_t trdwr = kAuto;
  uint8_t twrrd = kAuto;

  uint8_t cmd_2t = kAuto;
  uint8_t gear_down = kAuto;
  uint8_t unused_124 = 0;
  uint8_t power_down = kAuto;
  uint8_t cad_timing_control = kAuto;
  uint8_t addr_cmd_setup = 0;
  uint8_t cs_odt_setup = 0;
  uint8_t cke_setup = 0;
  uint8_t cad_strength_control = kAuto;
  uint8_t clk_strength = kAuto;
  uint8_t addr_cmd_strength = kAuto;
  uint8_t cs_odt_strength = kAuto;
  uint8_t cke_strength = kAuto;
  uint8_t data_bus_control = kAuto;
  uint8_t rtt_nom = kAuto;
  uint8_t rtt_wr = kAuto;
  uint8_t rtt_park = kAuto;
  uint8_t fabric_clock = kAuto;
  uint8_t reserved_140 = 0;
  /// No question edits it, but a platform that takes tokens is given it.
  uint8_t preset_141 = kAuto;
  uint8_t soc_oc_mode = 0;
  Unused<3> unused_143{};

  uint8_t overdrive = kOverdriveAuto;
  uint8_t limits = kOverdriveAuto;
  uint32_t ppt_limit = 0;
  uint32_t tdc_limit = 0;
  uint32_t soc_tdc_limit = 0;
  uint32_t edc_limit = 0;
  uint32_t soc_edc_limit = 0;
  uint8_t scalar_control = kOverdriveAuto;
  uint32_t scalar = 100;
  uint32_t cpu_boost = 0;
  uint32_t gpu_boost = 0;
  uint32_t throttle_limit = 0;
  uint8_t throttle_control = 0;
  uint8_t cpu_boost_control = 0;
  uint8_t gpu_boost_control = 0;

  // Voltages are in millivolts. The present ones come from the board at every start.
  uint8_t vddp_control = 0;
  uint32_t vddp = 700;
  uint8_t vddg_control = 0;
  uint32_t vddg = 700;
  uint8_t vddio_control = 0;
  uint32_t vddio = 0;
  uint32_t present_vddio = 0;
  uint8_t vpp_control = 0;
  uint32_t vpp = 0;
  uint32_t present_vpp = 0;
  uint8_t vtt_control = 0;
  uint32_t vtt = 0;
  uint32_t present_vtt = 0;

  /// 1 for each `Item` that the forms show.
  std::array<uint8_t, kItemCount> visible{};

  uint32_t gfx_frequency = 0;
  uint32_t gfx_voltage = 0;
  uint32_t soc_voltage = 0;
  EcoMode eco_mode = EcoMode::Off;
  EcoMode EcoModeClass = EcoMode::Off;
  /// The upper bytes of the class.
  uint16_t eco_class_high = 0;
  EcoMode eco_mode_copy = EcoMode::Off;
  uint32_t layout_version = kLayoutVersion;
  Unused<76> unused_357{};
};
#pragma pack(pop)
static_assert(sizeof(PyxSetup) == 433);
static_assert(offsetof(PyxSetup, cpu_frequency) == 38);
static_assert(offsetof(PyxSetup, overclock) == 76);
static_assert(offsetof(PyxSetup, proc_odt) == 110);
static_assert(offsetof(PyxSetup, fabric_clock) == 139);
static_assert(offsetof(PyxSetup, overdrive) == 146);
static_assert(offsetof(PyxSetup, vddp_control) == 188);
static_assert(offsetof(PyxSetup, visible) == 225);
static_assert(offsetof(PyxSetup, soc_voltage) == 344);
static_assert(offsetof(PyxSetup, unused_357) == PyxSetup::kLayoutVersion);

/// The record as the forms' variable store: `kStore[&PyxSetup::tcl]`.
inline constexpr uefi::forms::Field<PyxSetup> kStore{1, 0};

/// The number in one field of a record.
uint64_t ValueIn(const PyxSetup& record, const uefi::forms::Storage& field);

/// Puts the defaults into the settings and the layout version. All other bytes stay.
void PyxSetupDefaults(PyxSetup& record);

/// Copies as much of the stored variable as there is, and as fits, over the record.
EFI_STATUS LoadPyxSetup(PyxSetup& record);

/// A longer variable, from a later build, keeps its tail.
EFI_STATUS SavePyxSetup(const PyxSetup& record);

}  // namespace ocforms
