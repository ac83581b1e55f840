#include "gui/widgets/containers/tree_node.h"

#include "gui/core/canvas.h"
#include "gui/core/screen_scale.h"
#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/control.h"
#include "gui/widgets/text_label.h"
#include "gui/widgets/value_text.h"

namespace gui {
namespace {

using Node = CTreeNodeContainer;

constexpr Color kFocusBand = 0x55FFFFFF;
constexpr Color kHoverBand = 0x33FFFFFF;
constexpr int kIconMargin = 5;
/// Where the pointer counts as on the action icon, and where a click does, from the row's right
/// end.
constexpr Rect kIconBox = {-14, 7, -4, 22};
constexpr Rect kIconClickBox = {-22, 1, 1, 24};

void ShowRow(CView& row, bool shown) {
  row.SetAcceptsPointer(shown);
  row.SetKeepParentLayout(!shown);
  if (row.IsVisible() != shown) row.SetVisible(shown);
}

/// The first node that is shown among `view` and its siblings in one direction.
Node* FindShownNode(const CView* view, Direction direction) {
  while (view) {
    Node* node = OwnerAs<Node>(view);
    if (node && view->IsVisible() && view->GetHeight() != 0) return node;
    view = direction == Direction::Forward ? view->GetNextSibling() : view->GetPrevSibling();
  }
  return nullptr;
}

bool FocusNode(const Node* node) { return node && MoveFocusTo(node->GetView()); }

void DrawInRow(Canvas& canvas, const Bitmap& picture, int x) {
  const int y = Node::kRowHeight / 2 - picture.Height() / 2;
  canvas.DrawImage(&picture, picture.Bounds().Moved(x, y));
}

}  // namespace

CTreeNodeContainer::CTreeNodeContainer(CView* parent)
    : CContainer(parent),
      content_(Make<CView>(GetHostView())),
      layout_(Make<CTreeLayout>()),
      caption_(Make<CText>(content_.get())) {
  SetClassInfo(kClassName);
  caption_->font_size = ScaleY(CTextLabel::kDefaultFontSize);
  caption_->GetView()->SetTextColour(kWhite);
  caption_->GetView()->SetAutoWidth(true);
  content_->SetLayout(layout_);
  Watch(content_, ViewChange::LaidOut, [this] { FollowExtent(); });
}

void CTreeNodeContainer::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  for (const PropertyNode& node : properties) ApplyOwnProperty(node);
  appearance.ApplyFontTo(*caption_);
  if (appearance.font_size != 0) caption_->GetView()->SetHeight(kRowHeight);
  layout_->spacing = ScaledSpacing();
  content_->Relayout();
  OnWidthChanged();
  OnHeightChanged();
}

void CTreeNodeContainer::ApplyOwnProperty(const PropertyNode& node) {
  CView& caption = *caption_->GetView();
  switch (node.id) {
    case Property::TextAlign: caption.SetHAlign(node.value.As<Align>()); break;
    case Property::TextVAlign: caption.SetVAlign(node.value.As<Align>()); break;
    case Property::AutoSize: caption.SetAutoSize(node.value.Flag()); break;
    case Property::TextX: caption.SetX(node.value.Int()); break;
    case Property::Expandable: expandable_ = node.value.Flag(); break;
    case Property::ExpandedArrow: expanded_arrow_ = node.value.ImageId(); break;
    case Property::CollapsedArrow: collapsed_arrow_ = node.value.ImageId(); break;
    case Property::NodeActionIcon: action_icon_ = node.value.ImageId(); break;
    case Property::NodeActionIconPointed: action_icon_pointed_ = node.value.ImageId(); break;
    case Property::SpareArrow: spare_arrow_ = node.value.ImageId(); break;
    default: break;
  }
}

void CTreeNodeContainer::ShowValue() {
  caption_->SetText(FormatValueText(value_, style_).value_or(u""));
}

void CTreeNodeContainer::OnWidthChanged() {
  const CView* parent = GetView()->GetParent();
  if (!parent) return;
  host_->SetWidth(parent->GetWidth() - CTreeLayout::kIndent);
  content_->SetWidth(host_->GetWidth());
}

void CTreeNodeContainer::OnHeightChanged() {
  if (GetView()->IsAutoHeight()) return FollowExtent();
  FitHostHeight({content_});
}

void CTreeNodeContainer::FollowExtent() {
  if (!GetView()->IsAutoHeight() || applied_extent_ == layout_->GetExtent()) return;
  applied_extent_ = layout_->GetExtent();
  host_->SetHeight(*applied_extent_);
  content_->SetHeight(*applied_extent_);
}

void CTreeNodeContainer::SetState(ControlState state) {
  CControl::SetState(state);
  ShowRow(*GetView(), IsOperable() && !GetParentNode());
  expanded_ = false;
  GetView()->Invalidate();
}

void CTreeNodeContainer::SetExpanded(bool expanded) {
  for (const Ref<CView>& row : content_->GetChildren()) {
    const CControl* control = ControlOf(row);
    if (!control) continue;
    const ControlState state = control->GetState();
    const bool left_out =
        OwnerAs<Node>(row) ? state != ControlState::Normal : state == ControlState::Hidden;
    if (!left_out) ShowRow(*row, expanded);
  }
  expanded_ = expanded;
  GetView()->Invalidate();

  const bool hid_focus =
      !expanded && ChildHolding(content_, CControl::NavigateFocus(FocusTarget::Focused));
  if (hid_focus) FocusNode(this);
}

Image CTreeNodeContainer::GetPicture(uint16_t id) const {
  if (id == 0) return nullptr;
  return CImageCache::Instance().GetImage(appearance.images.normal.package, id);
}

void CTreeNodeContainer::Paint(Canvas& canvas) {
  CFramedWidget::Paint(canvas);
  const int width = host_->GetWidth();
  if (focused_ || hovered_) {
    const PerLook<Color>& styled = appearance.backgrounds;
    const Color band = focused_ ? (styled.focused ? styled.focused : kFocusBand)
                                : (styled.hover ? styled.hover : kHoverBand);
    canvas.FillRoundRect({0, 0, width, kRowHeight}, corner_radius_,
                         {.color = band, .anti_alias = true});
  }
  if (hovered_ && action_icon_ != 0 && action_icon_pointed_ != 0) {
    if (const Image icon = GetPicture(pointer_on_icon_ ? action_icon_pointed_ : action_icon_)) {
      DrawInRow(canvas, *icon, width - icon->Width() - kIconMargin);
    }
  }
  if (!expandable_) return;
  const bool open = expanded_ && expanded_arrow_ != 0;
  if (const Image arrow = GetPicture(open ? expanded_arrow_ : collapsed_arrow_)) {
    DrawInRow(canvas, *arrow, 0);
  }
}

void CTreeNodeContainer::OnClick(const PointerEvent& event) {
  if (event.x <= CTreeLayout::kIndent) {
    if (expandable_) SetExpanded(!expanded_);
  } else if (kIconClickBox.Contains(event.x - host_->GetWidth(), event.y)) {
    Activate();
  }
}

void CTreeNodeContainer::OnEnter(const PointerEvent& event) {
  const bool on_icon = kIconBox.Contains(event.x - host_->GetWidth(), event.y);
  if (!IsOperable() || (hovered_ && on_icon == pointer_on_icon_)) return;
  pointer_on_icon_ = on_icon;
  CControl::OnEnter(event);
  GetView()->Invalidate();
}

void CTreeNodeContainer::OnLeave(const PointerEvent& event) {
  if (!IsOperable() && !hovered_) return;
  pointer_on_icon_ = false;
  CControl::OnLeave(event);
  GetView()->Invalidate();
}

void CTreeNodeContainer::OnFocusIn() {
  // The chain of preferred children must end here, not at a row that had the focus before.
  GetView()->SetPreferredChild(nullptr);
  CControl::OnFocusIn();
  ScrollRowIntoView();
  GetView()->Invalidate();
  Report({ControlEventCode::FocusIn});
}

void CTreeNodeContainer::OnFocusOut() {
  CControl::OnFocusOut();
  GetView()->Invalidate();
}

void CTreeNodeContainer::ScrollRowIntoView() {
  const Rect rect = GetView()->GetRect();
  if (CVerticalListContainer* list = GetList()) {
    list->PlaceIntoView({rect.left, rect.top, rect.right, rect.top + kRowHeight});
  }
}

Node* CTreeNodeContainer::GetParentNode() const { return OwnerAs<Node>(EnclosingView(GetView())); }

CVerticalListContainer* CTreeNodeContainer::GetList() const {
  for (const CView* view = GetView(); view; view = view->GetParent()) {
    if (auto* list = OwnerAs<CVerticalListContainer>(view)) return list;
  }
  return nullptr;
}

Node* CTreeNodeContainer::GetShownChild(Direction from) const {
  if (!expanded_ || !expandable_) return nullptr;
  const bool first = from == Direction::Forward;
  return FindShownNode(first ? content_->GetFirstChild() : content_->GetLastChild(), from);
}

Node* CTreeNodeContainer::PreviousNode() const {
  Node* node = FindShownNode(GetView()->GetPrevSibling(), Direction::Backward);
  if (!node) return GetParentNode();
  while (Node* last = node->GetShownChild(Direction::Backward)) node = last;
  return node;
}

Node* CTreeNodeContainer::NextNode() const {
  if (Node* child = GetShownChild(Direction::Forward)) return child;
  for (const Node* node = this; node; node = node->GetParentNode()) {
    if (Node* next = FindShownNode(node->GetView()->GetNextSibling(), Direction::Forward))
      return next;
  }
  return nullptr;
}

bool CTreeNodeContainer::OnEvent(ActionCode action) {
  switch (action) {
    case ActionCode::Left:
    case ActionCode::Right:
      if (!expandable_) return CControl::OnEvent(action);
      SetExpanded(action == ActionCode::Right);
      return true;
    case ActionCode::Up: FocusNode(PreviousNode()); return true;
    case ActionCode::Down: FocusNode(NextNode()); return true;
    case ActionCode::PageUp: Page(Direction::Backward); return true;
    case ActionCode::PageDown: Page(Direction::Forward); return true;
    case ActionCode::Next: PassOn(WidgetCommand::MoveNext); return true;
    case ActionCode::Enter: Activate(); return HasCallback();
    default: return false;
  }
}

void CTreeNodeContainer::Page(Direction direction) {
  const Ref<CVerticalListContainer> list = GetList();
  if (!list) return;
  const bool down = direction == Direction::Forward;
  const CView& content = *list->GetContentView();
  const int window = list->GetHostView()->GetHeight();
  const int start = content.GetY();
  const int distance = std::min(window, down ? content.GetHeight() + start - window : -start);

  Ref<Node> node = this;
  while (std::abs(content.GetY() - start) < distance) {
    node = down ? node->NextNode() : node->PreviousNode();
    if (!FocusNode(node)) return;
    CDeferredUpdateList::Instance().Flush();
  }
}

void CTreeNodeContainer::OnExpandAll(bool expand) {
  // The list comes back to its top row, while the focus stays with whatever asked for this.
  const bool first_row = !GetParentNode() && GetView()->IsVisible() && !PreviousNode();
  if (first_row) {
    ScrollRowIntoView();
    GetView()->Invalidate();
  }
  SetExpanded(expand);
}

void CTreeNodeContainer::OnCommand(WidgetCommand command) {
  switch (command) {
    case WidgetCommand::RestoreOrder: RestoreSiblingOrder(); break;
    case WidgetCommand::MoveUp: OnEvent(ActionCode::Up); break;
    case WidgetCommand::MoveDown: OnEvent(ActionCode::Down); break;
    case WidgetCommand::BringIntoSight:
    case WidgetCommand::MoveNext: PassOn(command); break;
    case WidgetCommand::Collapse: OnExpandAll(false); break;
    case WidgetCommand::Expand: OnExpandAll(true); break;
    case WidgetCommand::FocusGained: NoteFocus(); break;
    default: break;
  }
}

}  // namespace gui
