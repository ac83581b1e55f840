#pragma once

#include "gui/core/text.h"
#include "gui/widgets/controls/buttons/pressable_control.h"

namespace gui {

/// The captions on the two halves of a switch.
enum class SwitchKind : uint8_t { NoCaptions, OnOff, FanMode };

/// A two-state switch whose left half means "on". It asks for the other state with `Activate` and
/// that value; its owner answers through `SetValueText`.
class CSwitch final : public CPressableControl {
 public:
  explicit CSwitch(CView* parent);

  bool IsOn() const { return on_; }

  void ApplyProperties(PropertyList properties) override;
  CView* GetContentView() override { return image_view_; }
  void Activate() override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnEnter(const PointerEvent& event) override;
  void OnLeave(const PointerEvent& event) override;
  void OnWidthChanged() override;
  void OnHeightChanged() override;

 private:
  struct PicturePair {
    LookPicture on;
    LookPicture off;
  };

  void ShowValue() override;
  void ApplyPicture(const PropertyNode& node);
  /// The captions keep the first texts that they get.
  void NameHalves(std::u16string_view on, std::u16string_view off);
  LookPicture PictureOf(VisualState look) const;

  const Ref<CView> image_view_;
  const Ref<CText> left_caption_;
  const Ref<CText> right_caption_;
  PerLook<PicturePair> pictures_;
  SwitchKind kind_ = SwitchKind::OnOff;
  bool on_ = false;
};

}  // namespace gui
