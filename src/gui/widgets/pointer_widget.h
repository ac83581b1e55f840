#pragma once

#include "gui/core/mouse_pointer.h"
#include "gui/widgets/control.h"

namespace gui {

/// Shows the picture of the mouse-pointer driver inside a frame with a title band. Dragging the
/// frame moves the driver's picture.
class CPointerWidget final : public CControl, public PointerPicture {
 public:
  explicit CPointerWidget(CView* parent);

  CView* GetFrameView() override { return GetView(); }
  CView* GetImageView() override { return image_view_; }
  bool IsSuppressed() override { return dragging_; }
  void UpdateImage(bool fetch, std::span<const Pixel> pixels) override;

  CView* GetContentView() override { return image_view_; }
  void OnLeftDown(const PointerEvent& event) override;
  void OnLeftUp(const PointerEvent& event) override;
  void OnEnter(const PointerEvent&) override {}
  void OnLeave(const PointerEvent&) override {}
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  void KeepOnScreen();

  const Ref<CView> image_view_;
  int band_height_ = 15;
  bool dragging_ = false;
};

}  // namespace gui
