/*
 * Shows a value as a text with an arrow, and opens a list below or above it to choose another. The
 * popup list holds the options and does the choosing; its events come back through OnPopupEvent,
 * which closes it and passes an Activate on to the owner. Open and Close are paired: what Open
 * shows, raises and clears, Close hides, reorders and sets again. Markers in the options can
 * replace the style's colours, which are kept aside and put back before the next style or text is
 * applied.
 */
#include "gui/widgets/controls/lists/drop_down.h"

#include "gui/core/input_manager.h"
#include "gui/core/screen_scale.h"
#include "gui/widgets/controls/lists/option_markers.h"
#include "gui/widgets/theme.h"

namespace gui {
namespace {

constexpr int kPopupGap = 2;
/// Between the arrow and the right edge, in horizontal margins.
constexpr int kArrowMargins = 3;

/// Whether the popup list takes this property from the drop-down's style.
bool IsForPopup(const PropertyNode& node) {
  switch (node.id) {
    case Property::Font:
    case Property::FontSize:
    case Property::DisabledTextColour:
    case Property::Border:
    case Property::CornerRadius:
    case Property::FrameMargin:
    case Property::DrawShadow: return true;
    // The page must not show through.
    case Property::Fill: return AlphaOf(node.value.Colour()) == kOpaque;
    default:
      // Relies on the list properties standing together in the enumeration between these two.
      return node.id >= Property::ListTextColour && node.id <= Property::RowHoverFocusedBackground;
  }
}

/// Ends a text that is too wide for `caption` with an ellipsis.
void SetTextOrItsStart(CText& caption, std::u16string_view text) {
  caption.SetText(text);
  // The full text is set first, because it is the caption that measures it. Before the caption has
  // a width, the room is not positive and the text stays whole.
  const int room = caption.GetView()->GetWidth() - caption.right_extra;
  if (caption.GetTextWidth() > room && room > 0)
    caption.SetText(ShortenToFit(text, caption.GetFont(), room));
}

}  // namespace

CDropDown::CDropDown(CView* parent)
    : CResponsiveControl(parent),
      caption_(Make<CText>(GetHostView())),
      arrow_(Make<CButton>(GetHostView())),
      popup_(Make<CListBox>(GetView())) {
  caption_->font_size = ScaleY(CTextLabel::kDefaultFontSize);
  caption_->horizontal_alignment = Align::Center;
  caption_->multi_line = caption_->word_wrap = false;
  caption_->GetView()->SetTextColour(Appearance::kPlainText);

  arrow_->SetActionData(this);
  arrow_->SetActionCallback([this](ActionData*, ControlEvent& event) { OnArrowEvent(event); });
  popup_->SetActionData(this);
  popup_->SetActionCallback([this](ActionData*, ControlEvent& event) { OnPopupEvent(event); });
  ShowPopup(false);

  host_->SetClipChildren(false);
  border_colour_ = kWhite;
  GetView()->SetFill(true);
  UpdateFrameAndArrow();
}

CDropDown::~CDropDown() {
  // Open cleared the flag, and no Close will follow to set it.
  if (open_) TransitionIdleFlag = true;
}

void CDropDown::ApplyProperties(PropertyList properties) {
  // Without this, the colours kept from the old style would later overwrite the new ones.
  RestoreStyledColours();
  CControl::ApplyProperties(properties);
  std::vector<PropertyNode> popup_properties;
  for (const PropertyNode& node : properties) {
    ApplyProperty(node);
    if (IsForPopup(node)) popup_properties.push_back(node);
  }
  popup_->ApplyProperties(popup_properties);
  appearance.ApplyFontTo(*caption_);
  if (appearance.backgrounds.normal != 0) {
    caption_->GetView()->SetBackgroundColour(appearance.backgrounds.normal);
  }
  // ShowValue shortens the text to the caption's width, so the layout comes first.
  LayOut();
  ShowValue();
}

void CDropDown::ApplyProperty(const PropertyNode& node) {
  const PropertyValue& value = node.value;
  switch (node.id) {
    case Property::TextAlign: caption_->horizontal_alignment = value.As<Align>(); break;
    case Property::TextX: caption_->GetView()->SetX(value.Int()); break;
    case Property::TextIndent: caption_->right_extra = value.Int(); break;
    case Property::ImagePath: arrow_->SetNormalImage({value.Path()}); break;
    case Property::FocusedImagePath: arrow_->SetFocusedImage({value.Path()}); break;
    case Property::HoverImagePath: arrow_->SetHoverImage({value.Path()}); break;
    case Property::ArrowWidth: arrow_->GetView()->SetWidth(value.Int()); break;
    case Property::ArrowHeight: arrow_->GetView()->SetHeight(value.Int()); break;
    case Property::MayOpenUpwards: may_open_upwards_ = value.Flag(); break;
    case Property::DrawShadow: styled_shadow_ = value.Flag(); break;
    case Property::Focusable:
      // False is not passed on: the arrow and the popup then stay as they are.
      if (!value.Flag()) break;
      arrow_->SetFocusable(true);
      popup_->SetFocusable(true);
      break;
    default: break;
  }
}

void CDropDown::LayOut() {
  const CView& view = *GetView();
  CView& caption = *caption_->GetView();
  CView& arrow = *arrow_->GetView();
  // At a width of 200, a margin of 4 and an arrow of 16, x is 200 - 12 - 16 = 172. The caption
  // ends there.
  arrow.SetPosition(view.GetWidth() - kArrowMargins * view.GetHMargin() - arrow.GetWidth(),
                    (view.GetHeight() - arrow.GetHeight()) / 2 - view.GetVMargin());
  caption.SetY(-view.GetVMargin());
  caption.SetSize(std::max(0, arrow.GetX() - caption.GetX()), view.GetHeight());
  popup_->GetView()->SetWidth(view.GetWidth());
}

void CDropDown::OnWidthChanged() {
  CFramedWidget::OnWidthChanged();
  LayOut();
}

void CDropDown::OnHeightChanged() {
  CFramedWidget::OnHeightChanged();
  LayOut();
}

void CDropDown::SetStyleCode(WidgetStyleCode style) {
  CControl::SetStyleCode(style);
  popup_->SetStyleCode(style);
}

void CDropDown::SetFormatCode(WidgetFormatCode format) {
  CControl::SetFormatCode(format);
  popup_->SetFormatCode(format);
}

void CDropDown::ShowValue() {
  popup_->SetValueText(value_);
  const OptionList* list = popup_->GetOptions();
  // Styles other than Option show the first entry. An index past the end leaves the former text in
  // place.
  const size_t index = style_ == WidgetStyleCode::Option ? value_.Number(sizeof(uint16_t)) : 0;
  if (!list || index >= list->options.size()) return;

  SetTextOrItsStart(*caption_, DecodeMarkers(*list, list->options[index].text));
  UpdateFrameAndArrow();
  UpdateVisualState();
}

/// Takes the colours and the mode that the markers ask for, and returns the text to show.
std::u16string_view CDropDown::DecodeMarkers(const OptionList& list, std::u16string_view option) {
  // Otherwise the last option's marker colours would be kept as the style's own.
  RestoreStyledColours();
  const auto fixed = style_ == WidgetStyleCode::Option ? ParseDropDownMarker(list) : std::nullopt;
  const auto coloured = ParseColourMarker(option);
  fixed_text_ = fixed.has_value();
  // Without a marker, a caption of the list's own stands in for the option.
  if (!fixed && !coloured) return list.caption.empty() ? option : list.caption;

  PerLook<Color>& text = appearance.text_colours;
  PerLook<Color>& fills = appearance.fills;
  styled_colours_ = {text, fills};
  // The disabled text colour is left alone, so a disabled control keeps the one from its style.
  text.normal = text.focused = text.hover = fixed ? fixed->colour : coloured->text_colour;
  if (fixed) return fixed->text;
  text.hover_focused = coloured->text_colour;
  fills.normal = fills.focused = fills.hover_focused = coloured->background;
  return coloured->text;
}

void CDropDown::RestoreStyledColours() {
  if (!styled_colours_) return;
  appearance.text_colours = styled_colours_->text;
  appearance.fills = styled_colours_->fills;
  styled_colours_.reset();
}

void CDropDown::UpdateFrameAndArrow() {
  GetView()->SetGlow(!fixed_text_ && styled_shadow_);
  GetView()->SetOutline(!fixed_text_);
  arrow_->SetState(fixed_text_ ? ControlState::Hidden : state_);
  arrow_->GetView()->SetAlpha(IsOperable() ? kOpaque : theme::kDisabledPictureAlpha);
}

void CDropDown::SetState(ControlState state) {
  if (state != ControlState::Normal) Close();
  CResponsiveControl::SetState(state);
  UpdateFrameAndArrow();
}

void CDropDown::UpdateVisualState() {
  // Only a look with a text colour counts.
  const PerLook<Color>& colours = appearance.text_colours;
  // Disabled wins over hover, and hover over focus; a disabled control without a disabled colour
  // can still show one of the others.
  VisualState look = VisualState::Normal;
  if (state_ == ControlState::Disabled && colours.disabled != 0) {
    look = VisualState::Disabled;
  } else if (hovered_ && colours.hover != 0) {
    look = focused_ ? VisualState::HoverFocused : VisualState::Hover;
  } else if (focused_ && colours.focused != 0) {
    look = VisualState::Focused;
  }

  // The frame still takes the hover-focused look; just the text falls back to the hover colour
  // when that look has none.
  const bool borrows_hover = look == VisualState::HoverFocused && colours[look] == 0;
  const Color text = borrows_hover ? colours.hover : colours[look];
  CView& caption = *caption_->GetView();
  if (text != 0 && text != caption.GetTextColour()) caption.SetTextColour(text);
  UseFrameColours(look);
}

void CDropDown::Open() {
  if (open_ || !IsOperable()) return;
  ShowPopup(true);
  popup_->ShowChosenRow();
  PlacePopup();
  // The popup must cover this control's neighbours, and those of its row.
  if (CView* row = EnclosingView(GetView())) row->Raise();
  GetView()->Raise();
  open_ = true;
  TransitionIdleFlag = false;
}

void CDropDown::PlacePopup() {
  CView& popup = *popup_->GetView();
  const int gap = ScaleY(kPopupGap);
  popup.SetPosition(0, GetView()->GetHeight() + gap);

  const CView* row = EnclosingView(GetView());
  const CView* page = row ? EnclosingView(row) : nullptr;
  if (!may_open_upwards_ || !page) return;
  // Ten options that wrap can be taller than the window of a scrolling page.
  if (page->ClipsChildren() && popup.GetHeight() > page->GetHeight()) {
    popup.SetHeight(page->GetHeight());
    // The lower height can leave the chosen row out of sight.
    popup_->ShowChosenRow();
  }
  // A popup 100 high with its top at 232 passes a page bottom of 300 by 32. If its place above the
  // field would start over the page's top, `covering` puts it 32 higher than its place below,
  // ending at 300.
  const int overhang = popup.GetRect().bottom - page->GetRect().bottom;
  if (overhang <= 0) return;
  // A list that fits on neither side covers the field, so that none of its rows is cut off.
  const int covering = popup.GetY() - overhang;
  popup.SetY(-popup.GetHeight() - gap);
  if (popup.GetRect().top < page->GetRect().top) popup.SetY(covering);
}

void CDropDown::Close() {
  if (!open_) return;
  // Cleared first, so that a Close reached again from the calls below returns at once.
  open_ = false;
  ShowPopup(false);
  // So that '+' and '-' step from the value, not from an abandoned highlight.
  popup_->ShowChosenRow();

  CView* parent = GetView()->GetParent();
  // Open raised this control among its siblings, so the parent's layout applies the child order
  // again.
  if (parent && parent->GetLayout()) parent->GetLayout()->ApplyChildOrder(*parent);
  GetView()->BubbleCommand(WidgetCommand::RestoreOrder);
  GetView()->BubbleCommand(WidgetCommand::Repaint);
  TransitionIdleFlag = true;
}

// A hidden popup takes neither the focus nor the pointer.
void CDropDown::ShowPopup(bool shown) {
  CView& popup = *popup_->GetView();
  popup.SetVisible(shown);
  popup.SetFocusable(shown);
  popup.SetAcceptsPointer(shown);
  shown ? popup.Raise() : popup.Lower();
}

void CDropDown::OnArrowEvent(const ControlEvent& event) {
  if (event.code != ControlEventCode::Activate) return;
  if (open_) return Close();
  // Setting the focus can run handlers that drop the last reference to this control, and Open
  // still needs it.
  const Ref<CDropDown> alive = this;
  CInputManager::Instance().SetFocus(GetView());
  Open();
}

void CDropDown::OnPopupEvent(const ControlEvent& event) {
  const Ref<CDropDown> alive = this;
  // Closes on each event, but reports Activate alone, and after closing, so the owner finds the
  // list shut.
  Close();
  if (event.code == ControlEventCode::Activate) Report(event);
}

void CDropDown::OnDrop(const PointerEvent& event) {
  // The arrow and the list close it themselves. Closing here for the arrow would make its Activate
  // open the list again.
  if (event.target != arrow_->GetView() && !IsWithin(event.target, popup_->GetView())) Close();
}

void CDropDown::OnClick(const PointerEvent&) {
  if (!IsOperable()) return;
  UpdateVisualState();
  open_ ? Close() : Open();
}

bool CDropDown::OnEvent(ActionCode action) {
  if (open_) {
    // Left and Right just close the open list; other keys belong to it.
    if (action != ActionCode::Left && action != ActionCode::Right) return popup_->OnEvent(action);
    Close();
    return true;
  }
  if (action == ActionCode::Enter) {
    Open();
    return true;
  }
  const bool steps = action == ActionCode::Plus || action == ActionCode::Minus;
  // Plus and Minus go to the hidden list, which steps the value without opening.
  return steps && IsOperable() ? popup_->OnEvent(action) : CControl::OnEvent(action);
}

void CDropDown::OnFocusOut() {
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): the look follows the closed list.
  CControl::OnFocusOut();
  Close();
  UpdateVisualState();
}

}  // namespace gui
