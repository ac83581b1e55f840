#include "ocforms/visibility.h"

#include <algorithm>

#include "ocforms/pyx_setup.h"
#include "platform/overclocking.h"
#include "uefi/handle.h"
#include "uefi/protocol/pcd.h"

namespace ocforms {
namespace {

using Smu = platform::OlmSmuAccessProtocol;
namespace pcd = platform::pcd;

struct Visibility {
  Item item;
  PyxFamilyMask families;
};

constexpr PyxFamilyMask kDisabled = 0;

/// The items that not every processor has.
constexpr Visibility PyxVisibilityTable[] = {
    {Item::CpuOverclockingForm, kDisabled},
    {Item::VddgForm, family::kWithOwnFabricClock},
    {Item::VppForm, kDisabled},
    {Item::Downcore, family::kWithGraphics},
    {Item::CcdControlServer, family::kServer},
    {Item::CcdControlModel3x, family::kModel3x},
    {Item::CcdControlModel7x, family::kModel7x},
    {Item::CoreControl, family::kModel7x},
    {Item::CoreControlTwoCcx, family::kModel3x},
    {Item::FabricClock, family::kWithOwnFabricClock},
    {Item::SocTdcLimit, family::kWithGraphics},
    {Item::SocEdcLimit, family::kWithGraphics},
    {Item::GpuBoost, family::kWithGraphics},
    {Item::FabricNote, family::kWithGraphics},
    {Item::OnboardVoltageForm, kDisabled},
    {Item::CpuBoostControl, kDisabled},
    {Item::GpuBoostControl, kDisabled},
    {Item::GfxOverclockingForm, family::kWithGraphics},
    {Item::GfxFrequency, family::kWithGraphics},
    {Item::GfxVoltage, family::kWithGraphics},
    {Item::EcoMode, family::kModel7x},
};

void SetVisible(PyxSetup& record, Item item, bool visible) {
  record.visible[static_cast<size_t>(item)] = visible;
}

EcoMode ClassifyEcoMode(const PCD_PROTOCOL* pcds) {
  const std::optional<uint32_t> power = ReadSmuWord(Smu::kPowerWord);
  if (!power || !pcds) return EcoMode::Off;
  const uint32_t watts = (*power >> 16) & 0xFF;
  for (const EcoLimits& eco : kEcoLimits) {
    if (watts > eco.rated_watts && pcds->Get32(pcd::kPptLimit) > eco.ppt &&
        pcds->Get32(pcd::kTdcLimit) > eco.tdc && pcds->Get32(pcd::kEdcLimit) > eco.edc)
      return eco.mode;
  }
  return EcoMode::Off;
}

void OfferEcoMode(PyxSetup& record, EcoMode offered) {
  record.EcoModeClass = offered;
  record.eco_class_high = 0;
  record.eco_mode_copy = record.eco_mode;
  SetVisible(record, Item::EcoMode, offered != EcoMode::Off);
  if (offered == EcoMode::Off) return;
  SetVisible(record, Item::EcoMode45W, offered == EcoMode::Watts45);
  SetVisible(record, Item::EcoMode65W, offered == EcoMode::Watts65);
}

}  // namespace

void UpdateItemVisibility(PyxSetup& record) {
  const Processor processor = DetectCpuFamily();
  record.family = processor.family;
  std::fill_n(record.visible.begin(), static_cast<size_t>(Item::EcoMode45W), processor.family != 0);
  for (const auto& [item, families] : PyxVisibilityTable)
    SetVisible(record, item, processor.family & families);
  if (!processor.Allows(Smu::kMayOverdrive)) SetVisible(record, Item::OverdriveForm, false);
  if (!processor.Allows(Smu::kMayOverclockGraphics))
    SetVisible(record, Item::GfxOverclockingForm, false);

  const auto* pcds = uefi::Locate<PCD_PROTOCOL>();
  if (pcds) {
    record.present_vddio = pcds->Get16(pcd::kVddio);
    record.present_vtt = pcds->Get16(pcd::kVtt);
    record.present_vpp = pcds->Get16(pcd::kVpp);
  }
  if (processor.family & family::kModel7x) OfferEcoMode(record, ClassifyEcoMode(pcds));
}

}  // namespace ocforms
