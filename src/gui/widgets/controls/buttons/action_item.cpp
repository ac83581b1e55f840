#include "gui/widgets/controls/buttons/action_item.h"

#include "gui/widgets/control.h"
#include "uefi/protocol/simple_text_input.h"

namespace gui {
namespace {

constexpr int kActionIconSize = 10;
constexpr int kActionIconMargin = 5;
constexpr int kStripWidth = 23;
constexpr uint8_t kMarkedAlpha = 100;

}  // namespace

CActionItem::CActionItem(CView* parent)
    : CButtonBase(parent), action_icon_view_(Make<CView>(GetHostView())) {
  action_icon_view_->SetSize(kActionIconSize, kActionIconSize);
}

void CActionItem::ApplyProperty(const PropertyNode& node) {
  switch (node.id) {
    case Property::AutoHeight: caption_->GetView()->SetAutoHeight(node.value.Flag()); break;
    case Property::ActionIcon: action_icon_ = node.value.ImageId(); break;
    case Property::ActionIconPointed: pointed_action_icon_ = node.value.ImageId(); break;
    default: CButtonBase::ApplyProperty(node);
  }
  if (layout_ == ButtonLayoutKind::IconAbove) layout_ = ButtonLayoutKind::CaptionOnly;
}

void CActionItem::ShowValue() {
  CButtonBase::ShowValue();
  action_icon_view_->SetPosition(host_->GetWidth() - kActionIconSize - kActionIconMargin,
                                 host_->GetHeight() / 2 - kActionIconSize / 2);
}

void CActionItem::UpdateVisualState() {
  CButtonBase::UpdateVisualState();
  if (IsOnlyMarked()) caption_box_->SetAlpha(kMarkedAlpha);

  const bool shown = hovered_ && ButtonLook() != VisualState::Disabled && action_icon_ != 0 &&
                     pointed_action_icon_ != 0;
  action_icon_view_->SetShowImage(shown);
  if (!shown) return;
  action_icon_view_->SetImageById(appearance.icons.hover.package,
                                  over_action_icon_ ? pointed_action_icon_ : action_icon_);
}

void CActionItem::Request(ActionItemRequest request) {
  ReportAction(
      {ControlEventCode::Activate, WidgetValue::FromNumber(static_cast<uint32_t>(request))});
}

void CActionItem::Activate() {
  const Ref<CActionItem> alive = this;
  Request(ActionItemRequest::Open);
  UpdateVisualState();
}

bool CActionItem::IsInStrip(const PointerEvent& event) const {
  const int width = host_->GetWidth();
  return event.x > width - kStripWidth && event.x <= width && event.y > 0 &&
         event.y <= host_->GetHeight();
}

bool CActionItem::IsOnActionIcon(const PointerEvent& event) const {
  const int right = host_->GetWidth() - kActionIconMargin;
  const int middle = host_->GetHeight() / 2;
  return event.x > right - kActionIconSize && event.x <= right &&
         event.y > middle - kActionIconSize / 2 && event.y <= middle + kActionIconSize;
}

void CActionItem::OnClick(const PointerEvent& event) {
  if (IsOperable() && IsInStrip(event)) Request(ActionItemRequest::Secondary);
}

void CActionItem::OnThirdButton(const PointerEvent& event) {
  if (IsOperable() && !IsInStrip(event)) Activate();
}

void CActionItem::OnEnter(const PointerEvent& event) {
  const bool over_icon = IsOnActionIcon(event);
  if (!IsOperable() || (hovered_ && over_icon == over_action_icon_)) return;
  over_action_icon_ = over_icon;
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the look follows a move onto or off the icon.
  CControl::OnEnter(event);
  UpdateVisualState();
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the parent view hears of the pointer too.
  CWidget::OnEnter(event);
}

void CActionItem::OnLeave(const PointerEvent& event) {
  if (!IsOperable() && !hovered_) return;
  over_action_icon_ = false;
  CButtonBase::OnLeave(event);
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the parent view hears of the pointer too.
  CWidget::OnLeave(event);
}

bool CActionItem::OnEvent(ActionCode action) {
  if (action == ActionCode::Enter) return true;
  const uint16_t scan_code = CControl::GetKeyScanCode();
  if (scan_code != SCAN_F4 && scan_code != SCAN_DELETE) return CControl::OnEvent(action);
  if (IsOperable()) {
    Request(scan_code == SCAN_F4 ? ActionItemRequest::Open : ActionItemRequest::Secondary);
  }
  return true;
}

void CActionItem::OnFocusOut() {
  over_action_icon_ = false;
  CButtonBase::OnFocusOut();
}

}  // namespace gui
