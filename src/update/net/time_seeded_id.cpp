#include "update/net/time_seeded_id.h"

#include "uefi/system_table.h"

namespace net {

uint32_t TimeSeededId() {
  EFI_TIME now{};
  gRT->GetTime(&now, nullptr);
  const uint32_t clock = (255u - now.Hour) << 24 | now.Day << 16 | now.Minute << 8 | now.Second;
  return clock ^ (uint32_t{now.Year} << 7) ^ now.Nanosecond;
}

}  // namespace net
