#include "board/monitor/dram_profiles.h"

#include "board/forms/settings.h"
#include "platform/dram_profile.h"
#include "platform/variable_buffer.h"
#include "uefi/handle.h"

namespace board {
namespace {

using Protocol = platform::DramProfileProtocol;

struct Profile {
  uint16_t mhz;
  const char16_t* name;
};

constexpr Profile kProfiles[] = {{3200, u"DDR4-3200 16-18-18-38"},
                                 {2933, u"DDR4-2933 15-17-17-35"}};

TuningSettings* UnsavedSettings() {
  auto* buffers = uefi::Locate<platform::VariableBufferProtocol>();
  const uefi::Variable& variable = TuningSettings::kVariable;
  void* data = nullptr;
  uint64_t size = 0;
  if (!buffers ||
      EFI_ERROR(buffers->FindVariableBuffer(variable.name, &variable.vendor, &data, &size)))
    return nullptr;
  return size >= sizeof(TuningSettings) ? static_cast<TuningSettings*>(data) : nullptr;
}

uint8_t GetState() { return Protocol::kHasProfile1 | Protocol::kHasProfile2; }
void SelectProfile(uint8_t index);
uint8_t GetCurrentIndex();

Protocol protocol = {GetState, SelectProfile, GetCurrentIndex, u"Disabled"};

void SelectProfile(uint8_t index) {
  if (TuningSettings* settings = UnsavedSettings())
    settings->memory_clock = index < std::size(kProfiles) ? kProfiles[index].mhz : 0;
  GetCurrentIndex();
}

/// Also brings the name up to date, since the frequency has a row of its own in the forms.
uint8_t GetCurrentIndex() {
  const TuningSettings* settings = UnsavedSettings();
  for (uint8_t index = 0; settings && index < std::size(kProfiles); ++index) {
    if (settings->memory_clock != kProfiles[index].mhz) continue;
    protocol.name = kProfiles[index].name;
    return index;
  }
  protocol.name = u"Disabled";
  return Protocol::kNoProfile;
}

}  // namespace

EFI_STATUS InstallDramProfiles() { return uefi::Publish(&protocol); }

}  // namespace board
