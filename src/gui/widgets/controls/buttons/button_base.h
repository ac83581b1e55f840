#pragma once

#include <string_view>

#include "gui/core/text.h"
#include "gui/widgets/responsive_control.h"

namespace gui {

/// Where a button's icon lies, seen from its caption.
enum class ButtonLayoutKind : uint8_t { CaptionOnly, IconLeft, IconRight, IconAbove };

/// The caption, icon and looks that buttons and action items share.
class CButtonBase : public CResponsiveControl {
 public:
  explicit CButtonBase(CView* parent);

  /// Shows `text` in place of the formatted value.
  void SetCaption(std::u16string_view text);
  CText& GetCaption() const { return *caption_; }

  void ApplyProperties(PropertyList properties) override;
  /// The caption's box, which also shows the look's picture.
  CView* GetContentView() override { return caption_box_; }
  void UpdateVisualState() override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;
  void OnMarkChanged() override;

 protected:
  void ShowValue() override;
  virtual void ApplyProperty(const PropertyNode& node);

  /// A greyed button counts as disabled, and a marked one as focused.
  VisualState ButtonLook() const;
  /// Marked, but neither focused nor under the pointer.
  bool IsOnlyMarked() const;

  const Ref<CView> caption_box_;
  const Ref<CView> icon_view_;
  const Ref<CText> caption_;
  ButtonLayoutKind layout_ = ButtonLayoutKind::CaptionOnly;

 private:
  bool HasIcon() const;
  void LayOutCaptionOnly(std::u16string_view text);
  void LayOutIconBeside(std::u16string_view text);
  void LayOutIconAbove(std::u16string_view text);
  void UseSurface(VisualState look);
  /// A disabled button without a picture of its own shows its normal one, dimmed.
  bool BorrowsNormalPicture(VisualState look) const;
  void UseCaptionLook(VisualState look);

  int nominal_width_ = 200;
  bool size_to_caption_ = false;
  Color caption_background_ = 0;
  Color focused_caption_background_ = 0;
  uint8_t caption_box_alpha_ = kOpaque;
};

}  // namespace gui
