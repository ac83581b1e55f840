#include "gui/widgets/control.h"

#include "gui/core/desktop.h"
#include "gui/core/focus.h"

namespace gui {
namespace {

constexpr uint32_t kScrollMilliseconds = 100;
constexpr int kControlFrameMargin = 3;

/// The position of `content` at which `child` lies `margin` inside one edge of `viewport`.
int ScrollTarget(const CView& content, const CView& child, const CView& viewport, int margin,
                 Axis axis, ScrollAlignment alignment) {
  const int distance = alignment == ScrollAlignment::Start
                           ? axis.Start(viewport.GetRect()) + margin - axis.Start(child.GetRect())
                           : axis.End(viewport.GetRect()) - margin - axis.End(child.GetRect());
  const CView& window = content.GetParent() ? *content.GetParent() : viewport;
  const Limits ends = {axis.Length(window) - axis.Length(content), 0};
  return ends.Clamp(axis.Position(content) + distance);
}

template <typename Function>
void ForEachKeyListener(Function function) {
  CInputManager::Instance().KeyListeners().ForEach(function);
}

}  // namespace

char16_t CControl::GetKeyChar() { return GetKeyRecord()->UnicodeChar; }

uint16_t CControl::GetKeyScanCode() { return GetKeyRecord()->ScanCode; }

const KeyRecord* CControl::GetKeyRecord(bool need_extended) {
  CInputManager& input = CInputManager::Instance();
  return need_extended && !input.HasExtendedKeyCodes() ? nullptr : &input.GetKeyRecord();
}

CView* CControl::NavigateFocus(FocusTarget target) {
  CView* result = nullptr;
  ForEachKeyListener([&](KeyListener& listener) {
    if (CView* found = listener.Navigate(target)) result = found;
  });
  return result;
}

void CControl::FocusChainMove(std::span<CView* const> views) {
  ForEachKeyListener([&](KeyListener& listener) { listener.MoveRange(views); });
}

void CControl::FocusChainInsert(CView* anchor, std::span<CView* const> views) {
  ForEachKeyListener([&](KeyListener& listener) { listener.InsertRange(anchor, views); });
}

void CControl::FocusChainRemove(CView* anchor, std::span<CView* const> views) {
  ForEachKeyListener([&](KeyListener& listener) { listener.RemoveRange(anchor, views); });
}

CControl::CControl(CView* parent) : CFramedWidget(parent), scroll_(kScrollMilliseconds) {
  host_inset_x_ = host_inset_y_ = 0;
  fill_colour_ = border_colour_ = kTransparent;
  corner_radius_ = 0;
  frame_margin_ = kControlFrameMargin;
  host_->SetPosition(0, 0);

  CView& view = *GetView();
  view.SetAcceptsPointer(true);
  view.SetGlow(false);
  view.SetOutline(false);
  view.SetFill(false);
  // Not in CFramedWidget, because a layout that makes its children draggable asks for the control.
  if (parent) parent->AddToLayout(&view);
}

void CControl::SetValueText(WidgetValue value, uint32_t size) {
  value_ = std::move(value);
  value_size_ = size;
  ShowValue();
}

void CControl::SetState(ControlState state) {
  state_ = state;
  const bool visible = state != ControlState::Hidden;
  if (GetView()->IsVisible() != visible) GetView()->SetVisible(visible);
  GetView()->SetEnabled(IsOperable());
}

void CControl::RegisterFocus() {
  if (GetView()->IsFocusable())
    CInputManager::Instance().RegisterFocusable(GetView(), IsOperable());
}

VisualState CControl::CurrentLook() const {
  if (state_ == ControlState::Disabled) return VisualState::Disabled;
  if (hovered_) return focused_ ? VisualState::HoverFocused : VisualState::Hover;
  return focused_ ? VisualState::Focused : VisualState::Normal;
}

void CControl::UpdateVisualState() { UseFrameColours(CurrentLook()); }

void CControl::UseFrameColours(VisualState look) {
  if (appearance.borders[look] != 0) border_colour_ = appearance.borders[look];
  if (appearance.fills[look] != 0) fill_colour_ = appearance.fills[look];
  GetView()->Invalidate();
}

void CControl::OnLeftDown(const PointerEvent& event) {
  if (move_by_drag && state_ != ControlState::Normal) return;
  CFramedWidget::OnLeftDown(event);
}

void CControl::OnEnter(const PointerEvent&) {
  if (hovered_) return;
  hovered_ = true;
  GetView()->BubbleCommand(WidgetCommand::PointerEntered);
  if (HasAction()) SetPointerShape(PointerShape::Hand);
}

void CControl::OnLeave(const PointerEvent&) {
  hovered_ = false;
  GetView()->BubbleCommand(WidgetCommand::PointerLeft);
  if (HasAction()) SetPointerShape(PointerShape::Arrow);
}

bool CControl::OnEvent(ActionCode action) {
  const auto command = CommandForKey(action);
  if (command) GetView()->BubbleCommand(*command);
  return command.has_value();
}

void CControl::OnFocusIn() {
  focused_ = true;
  CurrentFocusView = GetView();
  GetView()->BubbleCommand(WidgetCommand::FocusGained);
}

void CControl::OnFocusOut() {
  focused_ = false;
  GetView()->BubbleCommand(WidgetCommand::FocusLost);
}

void CControl::OnCommand(WidgetCommand command) {
  if (command == WidgetCommand::BringIntoSight || command == WidgetCommand::FocusGained ||
      command == WidgetCommand::FocusLost) {
    GetView()->BubbleCommand(command);
  }
}

bool CControl::HasAction() const { return callback_ && action_data_ && GetView()->IsFocusable(); }

ControlEvent CControl::Report(ControlEvent event) {
  const Ref<CControl> alive = this;
  // A copy, because the callback may bind this control anew.
  if (const ActionCallback callback = callback_) callback(action_data_, event);
  return event;
}

void CControl::ReportAction(ControlEvent event) {
  if (HasAction()) Report(std::move(event));
}

void CControl::ScrollChildIntoView(CView* content, const CView* child, const CView* viewport,
                                   int margin, Orientation orientation, ScrollAlignment alignment) {
  const Axis axis = {orientation};
  const int target = ScrollTarget(*content, *child, *viewport, margin, axis, alignment);
  scroll_.Start(content, {content->GetX(), content->GetY()}, axis.WithPosition(*content, target));
}

void CControl::PlaceChildAt(CView* content, const CView* child, const CView* viewport, int margin,
                            ScrollAlignment alignment) {
  scroll_.Stop();
  content->SetY(ScrollTarget(*content, *child, *viewport, margin, kVerticalAxis, alignment));
}

void CControl::FinishScrolling() { scroll_.Finish(); }

CControl* ControlOf(const CView* view) {
  return view && view->GetOwner() ? view->GetOwner()->AsControl() : nullptr;
}

CView* EnclosingView(const CView* view) {
  CView* ancestor = view->GetParent();
  while (ancestor && !ancestor->GetOwner()) ancestor = ancestor->GetParent();
  return ancestor;
}

}  // namespace gui
