// QEMU's adapter lists dozens of modes, 1024 x 600 before 1024 x 768. The board shows the drivers
// above it just one, so that the text console, the logo and setup all agree on the screen's size.

#include "board/firmware/display.h"

#include "board/switches.h"
#include "uefi/device_path.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/graphics_output.h"

namespace board {
namespace {

using Display = EFI_GRAPHICS_OUTPUT_PROTOCOL;
using ModeInfo = EFI_GRAPHICS_OUTPUT_MODE_INFORMATION;

constexpr uint32_t kWidth = 1024;
constexpr uint32_t kHeight = 768;
constexpr uint32_t kShortHeight = 600;

uint32_t height = kHeight;

EFI_STATUS QueryOnlyMode(Display* display, uint32_t mode, size_t* size, ModeInfo** info) {
  if (mode != 0 || !size || !info) return EFI_INVALID_PARAMETER;
  auto copy = uefi::PoolBuffer::CopyOf(uefi::BytesOf(*display->Mode->Info));
  if (!copy) return copy.status();
  *size = copy->size();
  *info = reinterpret_cast<ModeInfo*>(copy->release());
  return EFI_SUCCESS;
}

EFI_STATUS SetOnlyMode(Display* display, uint32_t mode) {
  if (mode != 0) return EFI_UNSUPPORTED;
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
  return display->Blt(display, &black, EfiBltVideoFill, 0, 0, 0, 0, kWidth, height, 0);
}

std::optional<uint32_t> FindWantedMode(Display* display) {
  for (uint32_t mode = 0; mode < display->Mode->MaxMode; ++mode) {
    size_t size = 0;
    uefi::PoolPtr<ModeInfo> info;
    if (EFI_ERROR(display->QueryMode(display, mode, &size, info.out()))) continue;
    if (info->HorizontalResolution == kWidth && info->VerticalResolution == height) return mode;
  }
  return std::nullopt;
}

void FixMode(Display* display) {
  if (display->SetMode == SetOnlyMode) return;
  const std::optional<uint32_t> mode = FindWantedMode(display);
  if (!mode || EFI_ERROR(display->SetMode(display, *mode))) return;
  display->Mode->MaxMode = 1;
  display->Mode->Mode = 0;
  display->QueryMode = QueryOnlyMode;
  display->SetMode = SetOnlyMode;
}

void OnDisplayArrival(EFI_EVENT, void*) {
  for (EFI_HANDLE handle : uefi::HandlesWith<Display>()) {
    const bool is_adapter = !uefi::DevicePath::Of(handle).empty();
    if (is_adapter) FixMode(uefi::ProtocolOn<Display>(handle));
  }
}

}  // namespace

EFI_STATUS StartDisplayPolicy() {
  if (SwitchedOn("short-screen")) height = kShortHeight;
  auto arrival = uefi::Event::OnProtocol(Display::kGuid, OnDisplayArrival, nullptr, TPL_NOTIFY);
  if (arrival) arrival->release();
  return arrival.status();
}

}  // namespace board
