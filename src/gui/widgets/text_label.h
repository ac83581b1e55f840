#pragma once

#include "gui/core/text.h"
#include "gui/widgets/responsive_control.h"

namespace gui {

/// Shows its value as text. An auto-height or auto-width label follows the text, and collapses
/// when there is none.
class CTextLabel : public CResponsiveControl {
 public:
  /// Of a caption until a style says otherwise.
  static constexpr int kDefaultFontSize = 20;
  static constexpr int kDefaultCaptionWidth = 300;

  explicit CTextLabel(CView* parent);

  CText& GetCaption() const { return *caption_; }

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return caption_->GetView(); }
  void UpdateVisualState() override { UseCaptionColours(*caption_->GetView(), CurrentLook()); }
  void OnClick(const PointerEvent& event) override;
  void OnWidthChanged() override { FitCaptionWidth(*caption_->GetView()); }
  void OnHeightChanged() override { FitCaptionHeight(*caption_->GetView()); }

 protected:
  void ShowValue() override;

  const Ref<CText> caption_;

 private:
  void FollowCaption();

  int fixed_height_ = 0;
};

}  // namespace gui
