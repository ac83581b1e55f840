#pragma once

#include "gui/widgets/responsive_control.h"

namespace gui {

/// Shows the picture of the normal or disabled look, with that of the hover look laid over it.
class CImageControl : public CResponsiveControl {
 public:
  explicit CImageControl(CView* parent);

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return image_view_; }
  void UpdateVisualState() override;
  void OnWidthChanged() override { FitHostWidth({image_view_, overlay_view_}); }
  void OnHeightChanged() override { FitHostHeight({image_view_, overlay_view_}); }

 private:
  const Ref<CView> image_view_;
  const Ref<CView> overlay_view_;
};

}  // namespace gui
