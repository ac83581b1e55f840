#pragma once

#include "gui/core/text.h"
#include "gui/widgets/controls/pictures/image_control.h"

namespace gui {

/// A picture with its value, a short text, drawn on it.
class CCaptionedImage final : public CImageControl {
 public:
  explicit CCaptionedImage(CView* parent);

  CText& GetCaption() const { return *caption_; }

  void ApplyProperties(PropertyList properties) override;

 private:
  static constexpr Point kCentred = {-1, -1};

  void ShowValue() override;

  const Ref<CText> caption_;
  Point caption_position_ = kCentred;
};

}  // namespace gui
