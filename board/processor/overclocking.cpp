#include "board/processor/overclocking.h"

#include "board/log.h"
#include "platform/overclocking.h"
#include "uefi/handle.h"
#include "uefi/protocol/pcd.h"

namespace board {
namespace {

using Overclocking = platform::OlmOverclockingProtocol;
using Smu = platform::OlmSmuAccessProtocol;
namespace pcd = platform::pcd;

constexpr uint32_t kRatedWatts = 105;

struct PcdValue {
  size_t token;
  uint16_t value;
};
constexpr PcdValue kPcdValues[] = {{pcd::kVddio, 1200},  {pcd::kVtt, 600},
                                   {pcd::kVpp, 2500},    {pcd::kPptLimit, 142},
                                   {pcd::kTdcLimit, 95}, {pcd::kEdcLimit, 140}};

/// The platform's own database, which knows nothing of the board's tokens.
PCD_PROTOCOL* platform_pcds = nullptr;

template <typename Number, auto kGetter>
Number GetPcd(size_t token) {
  for (const PcdValue& own : kPcdValues) {
    if (own.token == token) return own.value;
  }
  return platform_pcds ? (platform_pcds->*kGetter)(token) : 0;
}

EFI_STATUS InstallPcds() {
  static PCD_PROTOCOL pcds;
  const std::vector<EFI_HANDLE> owners = uefi::HandlesWith<PCD_PROTOCOL>();
  if (!owners.empty()) {
    platform_pcds = uefi::ProtocolOn<PCD_PROTOCOL>(owners[0]);
    pcds = *platform_pcds;
  }
  pcds.Get16 = GetPcd<uint16_t, &PCD_PROTOCOL::Get16>;
  pcds.Get32 = GetPcd<uint32_t, &PCD_PROTOCOL::Get32>;
  if (owners.empty()) return uefi::Publish(&pcds);
  return gBS->ReinstallProtocolInterface(owners[0], &PCD_PROTOCOL::kGuid, platform_pcds, &pcds);
}

EFI_STATUS InstallSmu() {
  static Smu smu;
  smu.ReadWord = [](Smu*, uint32_t, uint32_t index, uint32_t* value, uint32_t* extra) {
    *value = index == Smu::kPowerWord
                 ? kRatedWatts << 16
                 : Smu::kMayOverclock | Smu::kMayOverdrive | Smu::kMayOverclockGraphics;
    *extra = 0;
    return EFI_SUCCESS;
  };
  smu.ReadRegister = [](Smu*, uint32_t, uint32_t, uint32_t* value) {
    *value = 0;
    return EFI_SUCCESS;
  };
  return uefi::Publish(&smu);
}

template <typename... Arguments>
EFI_STATUS Note(std::string_view format, const Arguments&... arguments) {
  Log("overclocking: %a", uefi::Format(format, arguments...));
  return EFI_SUCCESS;
}

EFI_STATUS InstallOverclocking() {
  static Overclocking protocol;
  protocol.Commit = [](Overclocking*) { return Note("commit"); };
  protocol.Open = [](Overclocking*) { return Note("open"); };
  protocol.Close = [](Overclocking*) { return Note("close"); };
  protocol.SelectMode = [](Overclocking*, uint8_t mode) { return Note("mode %d", mode); };
  protocol.SetItem = [](Overclocking*, uint32_t item, uint32_t* size, uint64_t* value) {
    return Note("item %d/%d = %d", item, *size, *value);
  };
  protocol.SetBoolean = [](Overclocking*, uint8_t mode, uint32_t token, uint8_t value) {
    return Note("boolean %d %08X = %d", mode, token, value);
  };
  protocol.Set8 = [](Overclocking*, uint8_t mode, uint32_t token, uint8_t value) {
    return Note("u8 %d %08X = %d", mode, token, value);
  };
  protocol.Set16 = [](Overclocking*, uint8_t mode, uint32_t token, uint16_t value) {
    return Note("u16 %d %08X = %d", mode, token, value);
  };
  return uefi::Publish(&protocol);
}

}  // namespace

EFI_STATUS InstallOverclockingServices() {
  RETURN_IF_ERROR(InstallPcds());
  RETURN_IF_ERROR(InstallSmu());
  return InstallOverclocking();
}

}  // namespace board
