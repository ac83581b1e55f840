#include "gui/core/mouse_pointer.h"

#include <algorithm>
#include <cstring>

#include "gui/core/desktop.h"
#include "gui/core/page_layer.h"
#include "gui/core/screen.h"
#include "gui/core/screen_snapshot.h"
#include "uefi/handle.h"

namespace gui {
namespace {

using platform::MousePointerProtocol;
using platform::PointerButton;
using platform::PointerDeviceProtocol;

struct State {
  MousePointerProtocol* driver = nullptr;
  PointerDeviceProtocol* real_device = nullptr;
  /// What the driver is given in place of the real display and device.
  EFI_GRAPHICS_OUTPUT_PROTOCOL display = {};
  PointerDeviceProtocol device = {};
  /// Valid only as long as `widget_view` is.
  PointerPicture* widget = nullptr;
  WeakRef<CView> widget_view;
};

State state;

PointerPicture* Widget() { return state.widget_view ? state.widget : nullptr; }

bool IsOverPicture(int x, int y) {
  const Rect picture = GetMousePointerRect();
  return x > picture.left && y > picture.top && picture.Contains(x, y) && Widget() &&
         !Widget()->IsSuppressed();
}

EFI_STATUS GetPositionHook(PointerDeviceProtocol*, int32_t* x, int32_t* y, int32_t* z) {
  if (!state.driver) return EFI_SUCCESS;
  if (!state.driver->active) return EFI_UNSUPPORTED;
  state.real_device->GetPosition(state.real_device, x, y, z);
  if (IsOverPicture(*x, *y)) return EFI_SUCCESS;
  *x = *y = *z = 0;
  return EFI_NOT_READY;
}

EFI_STATUS GetButtonHook(PointerDeviceProtocol* self, PointerButton* button) {
  if (!state.driver) return EFI_SUCCESS;
  int32_t x = 0, y = 0, z = 0;
  const EFI_STATUS status = GetPositionHook(self, &x, &y, &z);
  if (status == EFI_SUCCESS) state.real_device->GetButton(state.real_device, button);
  if (status == EFI_NOT_READY) *button = PointerButton::None;
  return status;
}

/// The rectangle of a `Blt` in the coordinates of the picture. None when it reaches outside.
std::optional<Rect> PlaceInPicture(size_t x, size_t y, size_t width, size_t height) {
  if (std::max({x, y, width, height}) > Bitmap::kMaxSide) return std::nullopt;
  const Rect picture = GetMousePointerRect();
  const Rect rect = Rect::FromSize(static_cast<int>(x), static_cast<int>(y),
                                   static_cast<int>(width), static_cast<int>(height));
  if (!picture.Contains(rect)) return std::nullopt;
  return rect.Moved(-picture.left, -picture.top);
}

EFI_STATUS ReadPicture(Pixel* buffer, const std::optional<Rect>& area) {
  const Image& image = Widget()->GetImageView()->GetImage();
  if (!image) return EFI_SUCCESS;
  if (!buffer || !area || !image->Bounds().Contains(*area)) return EFI_INVALID_PARAMETER;
  for (int y = area->top; y < area->bottom; ++y, buffer += area->Width()) {
    std::memcpy(buffer, image->Row(y) + area->left, area->Width() * sizeof(Pixel));
  }
  return EFI_SUCCESS;
}

EFI_STATUS WritePicture(const Pixel* buffer, const std::optional<Rect>& area) {
  if (!area) return EFI_INVALID_PARAMETER;
  const Rect picture = GetMousePointerRect();
  const Ref<Bitmap> patched = Bitmap::Create(picture.Width(), picture.Height());
  if (!patched) return EFI_OUT_OF_RESOURCES;
  if (!state.widget_view->IsVisible()) state.widget_view->SetVisible(true);

  const Image current = Widget()->GetImageView()->GetImage();
  if (current && current->Bounds() == patched->Bounds()) {
    std::memcpy(patched->Row(0), current->Row(0), current->Pixels().size_bytes());
  } else if (*area != patched->Bounds()) {
    RefreshFirstPageImage();
  }
  for (int y = area->top; y < area->bottom; ++y, buffer += area->Width()) {
    std::memcpy(patched->Row(y) + area->left, buffer, area->Width() * sizeof(Pixel));
  }
  if (Widget()) Widget()->UpdateImage(false, patched->Pixels());
  return EFI_SUCCESS;
}

EFI_STATUS BltHook(EFI_GRAPHICS_OUTPUT_PROTOCOL*, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* buffer,
                   EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t source_x, size_t source_y,
                   size_t destination_x, size_t destination_y, size_t width, size_t height,
                   size_t /*bytes_per_buffer_row*/) {
  if (!Widget()) return EFI_NOT_FOUND;
  auto* pixels = reinterpret_cast<Pixel*>(buffer);
  if (operation == EfiBltVideoToBltBuffer) {
    return ReadPicture(pixels, PlaceInPicture(source_x, source_y, width, height));
  }
  if (operation != EfiBltBufferToVideo) return EFI_SUCCESS;
  if (pixels) {
    return WritePicture(pixels, PlaceInPicture(destination_x, destination_y, width, height));
  }
  state.widget_view->SetVisible(false);
  return EFI_SUCCESS;
}

EFI_STATUS StartDriver() {
  auto* driver = uefi::Locate<MousePointerProtocol>();
  const EFI_GRAPHICS_OUTPUT_PROTOCOL* real_display = CScreenSnapshot::Instance().GetDisplay();
  if (!driver || !real_display) return EFI_NOT_FOUND;
  state.real_device = uefi::Locate<PointerDeviceProtocol>();
  if (!state.real_device) return EFI_NOT_FOUND;

  state.display = {
      .QueryMode =
          [](auto*, uint32_t mode, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
            auto* display = CScreenSnapshot::Instance().GetDisplay();
            return display->QueryMode(display, mode, size, info);
          },
      .SetMode =
          [](auto*, uint32_t mode) {
            auto* display = CScreenSnapshot::Instance().GetDisplay();
            return display->SetMode(display, mode);
          },
      .Blt = BltHook,
      .Mode = real_display->Mode,
  };
  state.device = *state.real_device;
  state.device.GetPosition = GetPositionHook;
  state.device.GetButton = GetButtonHook;

  state.driver = driver;
  driver->SetPointerDevice(driver, &state.device);
  driver->SetDisplay(driver, &state.display, 1);
  driver->Start(driver);
  return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InitMousePointer() {
  if (!state.driver) {
    if (const EFI_STATUS status = StartDriver(); EFI_ERROR(status)) return status;
  }
  if (Widget()) return EFI_SUCCESS;

  state.widget = CreatePointerWidget(CDesktop::Instance().GetView());
  if (!state.widget) {
    ReleaseMousePointer();
    return EFI_NOT_FOUND;
  }
  state.widget_view = state.widget->GetFrameView();
  if (CView* overlay = CScreen::Instance().pointer_overlay) overlay->Raise();
  return EFI_SUCCESS;
}

void ReleaseMousePointer() {
  if (MousePointerProtocol* driver = state.driver) {
    driver->Hide(driver);
    driver->Stop(driver);
    driver->SetDisplay(driver, nullptr, 0);
    driver->SetPointerDevice(driver, nullptr);
  }
  if (state.widget_view) state.widget_view->RemoveFromParent();
  state = {};
  PointerShownByGui = false;
  PointerShownForEdit = false;
}

MousePointerProtocol* GetMousePointer() { return state.driver; }

CView* GetMousePointerView() { return state.widget_view; }

Rect GetMousePointerRect() {
  if (!state.driver) return {};
  uint32_t left = 0, top = 0, width = 0, height = 0;
  state.driver->GetPosition(state.driver, 0, &top, &left);
  state.driver->GetSize(state.driver, &width, &height);
  if (std::max({left, top, width, height}) > Bitmap::kMaxSide) return {};
  return Rect::FromSize(static_cast<int>(left), static_cast<int>(top), static_cast<int>(width),
                        static_cast<int>(height));
}

void ShowMousePointer() {
  if (!Widget()) return;
  state.driver->Show(state.driver);
  state.widget_view->SetVisible(true);
  Widget()->UpdateImage(true, {});
}

void HideMousePointer() {
  if (!Widget()) return;
  if (std::exchange(PointerShownForEdit, false)) {
    state.driver->Hide(state.driver);
    state.widget_view->Lower();
  }
  state.driver->SetInputMode(state.driver, platform::PointerInputMode::Off);
}

EFI_STATUS UpdateMousePointer() {
  if (const EFI_STATUS status = InitMousePointer(); EFI_ERROR(status)) return status;
  PointerShownByGui = !state.driver->active;
  if (PointerShownByGui) {
    ShowMousePointer();
    state.widget_view->Raise();
  } else {
    state.driver->Hide(state.driver);
    state.widget_view->Lower();
  }
  return EFI_SUCCESS;
}

bool MousePointerHitTest(int x, int y) {
  if (!state.driver) return false;
  const bool hit = state.driver->active && IsOverPicture(x, y);
  state.driver->SetPointerDevice(state.driver, hit ? &state.device : nullptr);
  return hit;
}

}  // namespace gui
