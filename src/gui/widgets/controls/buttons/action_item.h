#pragma once

#include "gui/widgets/controls/buttons/button_base.h"

namespace gui {

/// The value with which an action item reports `Activate`.
enum class ActionItemRequest : uint32_t {
  Secondary = 0,  ///< Delete, or a click on the action icon's strip.
  Open = 3,       ///< F4, or the third button anywhere else.
};

/// A list entry that looks like a button and shows a small action icon while it is under the
/// pointer. Enter does nothing on it.
class CActionItem final : public CButtonBase {
 public:
  explicit CActionItem(CView* parent);

  void Activate() override;
  void UpdateVisualState() override;
  void OnClick(const PointerEvent& event) override;
  void OnThirdButton(const PointerEvent& event) override;
  void OnEnter(const PointerEvent& event) override;
  void OnLeave(const PointerEvent& event) override;
  bool OnEvent(ActionCode action) override;
  void OnFocusOut() override;

 private:
  void ApplyProperty(const PropertyNode& node) override;
  void ShowValue() override;
  void Request(ActionItemRequest request);
  bool IsInStrip(const PointerEvent& event) const;
  bool IsOnActionIcon(const PointerEvent& event) const;

  const Ref<CView> action_icon_view_;
  uint16_t action_icon_ = 0;
  uint16_t pointed_action_icon_ = 0;
  bool over_action_icon_ = false;
};

}  // namespace gui
