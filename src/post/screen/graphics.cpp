#include "post/screen/graphics.h"

#include <algorithm>
#include <vector>

#include "engine/post_context.h"
#include "post/screen/quiet_boot.h"
#include "tui/screen.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/edid_active.h"

namespace post {
namespace {

constexpr PixelSize kSafeResolution = {1024, 768};

/// The first block of a monitor's identification, as far as its preferred timing.
struct Edid {
  static constexpr uint8_t kPreferredTimingIsNative = 0x02;

  /// The active and the blanking length share the byte of their high nibbles.
  struct Length {
    uint8_t active_low;
    uint8_t blanking_low;
    uint8_t high_nibbles;

    size_t Active() const { return (high_nibbles >> 4) << 8 | active_low; }
  };

  uint8_t identification[24];
  uint8_t features;
  uint8_t colors_and_timings[31];
  Length horizontal;
  Length vertical;
  uint8_t rest[66];
};
static_assert(sizeof(Edid) == 128 && offsetof(Edid, horizontal) == 56);

struct GraphicsMode {
  uint32_t number;
  PixelSize size;
};

/// The graphics output of a real device, as opposed to the console splitter's.
EFI_HANDLE FindDisplay() {
  for (EFI_HANDLE handle : uefi::HandlesWith<EFI_GRAPHICS_OUTPUT_PROTOCOL>()) {
    if (uefi::HasProtocol(handle, EFI_DEVICE_PATH_PROTOCOL::kGuid)) return handle;
  }
  return nullptr;
}

std::vector<GraphicsMode> ListModes(EFI_GRAPHICS_OUTPUT_PROTOCOL& gop) {
  std::vector<GraphicsMode> modes;
  for (uint32_t number = 0; number < gop.Mode->MaxMode; ++number) {
    uefi::PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info;
    size_t info_size = 0;
    if (EFI_ERROR(gop.QueryMode(&gop, number, &info_size, info.out()))) continue;
    modes.push_back({number, {info->HorizontalResolution, info->VerticalResolution}});
  }
  return modes;
}

std::optional<PixelSize> NativeResolution(const EFI_EDID_ACTIVE_PROTOCOL* monitor) {
  if (!monitor || !monitor->Edid) return std::nullopt;
  const auto edid = uefi::ReadAt<Edid>({monitor->Edid, monitor->SizeOfEdid});
  if (!edid || !(edid->features & Edid::kPreferredTimingIsNative)) return std::nullopt;
  const PixelSize size = {edid->horizontal.Active(), edid->vertical.Active()};
  if (size.width == 0 || size.height == 0) return std::nullopt;
  return size;
}

/// How well a mode suits the monitor; 0 for not at all.
int Suitability(PixelSize mode, std::optional<PixelSize> native) {
  if (mode == native) return 3;
  if (native && mode.width * native->height == mode.height * native->width) return 2;
  return mode == kSafeResolution ? 1 : 0;
}

size_t Distance(size_t a, size_t b) { return std::max(a, b) - std::min(a, b); }

}  // namespace

EFI_GRAPHICS_OUTPUT_PROTOCOL* FindGraphicsOutput() {
  Gop = FindDisplay() ? uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>() : nullptr;
  return Gop;
}

std::optional<PixelSize> GetGopModeSize() {
  if (!Gop || !Gop->Mode->Info) return std::nullopt;
  return PixelSize{Gop->Mode->Info->HorizontalResolution, Gop->Mode->Info->VerticalResolution};
}

std::optional<PixelSize> SetClosestGraphicsMode(PixelSize wanted) {
  if (!FindGraphicsOutput()) return std::nullopt;
  const auto distance = [&](const GraphicsMode& mode) {
    return Distance(mode.size.width, wanted.width) + Distance(mode.size.height, wanted.height);
  };
  std::optional<GraphicsMode> best;
  for (const GraphicsMode& mode : ListModes(*Gop)) {
    if (!best || distance(mode) <= distance(*best)) best = mode;
  }
  if (!best || EFI_ERROR(Gop->SetMode(Gop, best->number))) return std::nullopt;
  return best->size;
}

void SetModeFromEdid() {
  const EFI_HANDLE display = FindDisplay();
  if (!display) return;
  const auto* monitor = uefi::ProtocolOn<EFI_EDID_ACTIVE_PROTOCOL>(display);
  if (monitor && ReadQuietBootSetting() != QuietBootSetting::NativeLogo) {
    tui::ClearGraphicsScreen();
    return;
  }

  auto& gop = *FindGraphicsOutput();
  const std::optional<PixelSize> native = NativeResolution(monitor);
  std::optional<uint32_t> best;
  int best_suitability = 1;
  for (const GraphicsMode& mode : ListModes(gop)) {
    const int suitability = Suitability(mode.size, native);
    if (suitability < best_suitability) continue;
    best = mode.number;
    best_suitability = suitability;
  }
  if (!best) return;
  if (*best != gop.Mode->Mode) gop.SetMode(&gop, *best);
  tui::ClearGraphicsScreen();
}

void FillGopRect(PixelRect rect, Pixel color) {
  if (!Gop || !engine::post_context.QuietBoot) return;
  Gop->Blt(Gop, &color, EfiBltVideoFill, 0, 0, rect.x, rect.y, rect.width, rect.height, 0);
}

}  // namespace post
