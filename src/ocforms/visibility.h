// The forms carry items for several generations of processors. One byte for each item says whether
// this processor has it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ocforms {

struct PyxSetup;

/// In the order of the bytes.
enum class Item : uint8_t {
  // Forms.
  CpuOverclockingForm,
  DdrAndFabricForm,
  OverdriveForm,
  SocVoltageForm,
  SocOcForm,
  VddpForm,
  VddgForm,
  VddioForm,
  VttForm,
  VppForm,
  DowncoreForm,
  DdrForm,
  FabricForm,
  DramTimingForm,
  DramControllerForm,
  CadBusForm,
  DataBusForm,
  DramPowerForm,
  // The processor's cores.
  Downcore,
  CcdControlServer,
  CcdControlModel3x,
  CcdControlModel7x,
  CoreControl,
  CoreControlTwoCcx,
  Smt,
  // Memory.
  FabricClock,
  Overclock,
  MemoryClock,
  Tcl,
  Trcdrd,
  Trcdwr,
  Trp,
  Tras,
  TrcControl,
  TrrdS,
  TrrdL,
  TfawControl,
  TwtrS,
  TwtrL,
  TwrControl,
  TrcpageControl,
  TrdrdScLControl,
  TwrwrScLControl,
  TrfcControl,
  Trfc2Control,
  Trfc4Control,
  Tcwl,
  Trtp,
  Tcke,
  Trdwr,
  Twrrd,
  TwrwrSc,
  TwrwrSd,
  TwrwrDd,
  TrdrdSc,
  TrdrdSd,
  TrdrdDd,
  ProcOdt,
  Cmd2T,
  GearDown,
  PowerDown,
  CadTimingControl,
  CadStrengthControl,
  ClkStrength,
  AddrCmdStrength,
  CsOdtStrength,
  CkeStrength,
  DataBusControl,
  RttNom,
  RttWr,
  RttPark,
  // Overdrive.
  Overdrive,
  Limits,
  ScalarControl,
  Scalar,
  ThrottleControl,
  SocOcMode,
  // Numbers.
  CpuFrequency,
  CpuVoltage,
  Trc,
  Tfaw,
  Twr,
  Trcpage,
  TrdrdScL,
  TwrwrScL,
  Trfc,
  Trfc2,
  Trfc4,
  AddrCmdSetup,
  CsOdtSetup,
  CkeSetup,
  PptLimit,
  TdcLimit,
  EdcLimit,
  SocTdcLimit,
  SocEdcLimit,
  CpuBoost,
  GpuBoost,
  ThrottleLimit,
  SocVoltageCode,
  // Later additions.
  FabricNote,
  OnboardVoltageForm,
  CpuBoostControl,
  GpuBoostControl,
  GfxOverclockingForm,
  GfxFrequency,
  GfxVoltage,
  SocVoltage,
  EcoMode,
  // These two follow the processor's power, not its family.
  EcoMode45W,
  EcoMode65W,
};

inline constexpr size_t kItemCount = static_cast<size_t>(Item::EcoMode65W) + 1;
static_assert(kItemCount == 111);

/// Brings the record's family, visibility bytes, present voltages and ECO class up to date.
void UpdateItemVisibility(PyxSetup& record);

}  // namespace ocforms
