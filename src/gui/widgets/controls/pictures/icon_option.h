#pragma once

#include "gui/core/animation.h"
#include "gui/widgets/responsive_control.h"

namespace gui {

/// A picture that reports `Activate` for a click, and can bring in a new picture with an animation.
class CIconOption final : public CResponsiveControl, private IAnimationClient {
 public:
  explicit CIconOption(CView* parent);

  uint16_t GetImageId() const { return appearance.images.normal.id; }
  void SetImageId(uint16_t id);
  /// The picture that fades out during the next highlight.
  void SetOutgoingImageId(uint16_t id);
  /// Slides the picture in from the right or, in grow mode, stretches it out from the left.
  void StartHighlight();
  CView* GetFrontView() const { return front_view_; }
  CView* GetBackView() const { return back_view_; }

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return GetView(); }
  /// Draws the normal picture again once the option is neither disabled nor under the pointer.
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override { FitHostWidth({front_view_, back_view_}); }
  void OnHeightChanged() override { FitHostHeight({front_view_, back_view_}); }

  bool grow_mode = false;

 private:
  void OnAnimationStep(uint32_t id, double value) override;
  void OnAnimationEnd(uint32_t id) override;

  const Ref<CView> front_view_;
  const Ref<CView> back_view_;
  CAnimation highlight_;
  /// Where the front view rests.
  Rect home_;
};

}  // namespace gui
