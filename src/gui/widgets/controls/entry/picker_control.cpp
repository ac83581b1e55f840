#include "gui/widgets/controls/entry/picker_control.h"

#include "gui/core/screen_scale.h"
#include "gui/widgets/control.h"
#include "gui/widgets/controls/picture_properties.h"
#include "gui/widgets/text_label.h"
#include "gui/widgets/value_text.h"

namespace gui {
namespace {

constexpr int kSetCaptionX = 30;
constexpr int kCancelCaptionX = 15;

struct ButtonPictures {
  PictureProperties normal;
  PictureProperties focused;
  PictureProperties hover;

  void Apply(const PropertyNode& node, CButton& button) const {
    normal.Apply(node, button.appearance.images.normal);
    focused.Apply(node, button.appearance.images.focused);
    hover.Apply(node, button.appearance.images.hover);
  }
};

using P = Property;

constexpr ButtonPictures kUpPictures = {{P::UpPath, P::UpPackage, P::UpImage},
                                        {P::UpFocusedPath, P::UpFocusedPackage, P::UpFocusedImage},
                                        {P::UpHoverPath, P::UpHoverPackage, P::UpHoverImage}};
constexpr ButtonPictures kDownPictures = {
    {P::DownPath, P::DownPackage, P::DownImage},
    {P::DownFocusedPath, P::DownFocusedPackage, P::DownFocusedImage},
    {P::DownHoverPath, P::DownHoverPackage, P::DownHoverImage}};
constexpr ButtonPictures kSetPictures = {
    {P::SetPath, P::SetPackage, P::SetImage},
    {P::SetFocusedPath, P::SetFocusedPackage, P::SetFocusedImage},
    {P::SetHoverPath, P::SetHoverPackage, P::SetHoverImage}};
constexpr ButtonPictures kCancelPictures = {
    {P::CancelPath, P::CancelPackage, P::CancelImage},
    {P::CancelFocusedPath, P::CancelFocusedPackage, P::CancelFocusedImage},
    {P::CancelHoverPath, P::CancelHoverPackage, P::CancelHoverImage}};

/// A number of the picker, which takes the keyboard focus.
class CPickerField final : public CText {
 public:
  CPickerField(CView* parent, Ref<CViewListener> focus_watcher, std::function<void()> focused)
      : CText(parent), focus_watcher_(std::move(focus_watcher)), focused_(std::move(focused)) {
    font_size = ScaleY(CTextLabel::kDefaultFontSize);
    horizontal_alignment = Align::Center;
    multi_line = word_wrap = false;
    GetView()->SetTextColour(Appearance::kPlainText);
  }

  // The row around the picker keeps its highlight and its help while a number has the focus.
  void OnFocusIn() override {
    GetView()->BubbleCommand(WidgetCommand::FocusGained);
    focused_();
  }
  void OnFocusOut() override {
    GetView()->BubbleCommand(WidgetCommand::FocusLost);
    focus_watcher_->OnNotify();
  }

 private:
  const Ref<CViewListener> focus_watcher_;
  const std::function<void()> focused_;
};

void Label(CButton& button, std::u16string_view text, int x) {
  button.SetCaption(text);
  button.GetCaption().GetView()->SetX(ScaleX(x));
  button.GetCaption().GetView()->SetVAlign(Align::Center);
}

}  // namespace

CPickerControl::CPickerControl(CView* parent, Color caption_colour)
    : CResponsiveControl(parent),
      caption_(Make<CText>(GetHostView())),
      picker_view_(Make<CView>(GetHostView())),
      picker_layout_(Make<CFlowLayout>()) {
  caption_->font_size = ScaleY(CTextLabel::kDefaultFontSize);
  caption_->multi_line = caption_->word_wrap = false;
  caption_->GetView()->SetAutoHeight(true);
  caption_->GetView()->SetWidth(CTextLabel::kDefaultCaptionWidth);
  caption_->GetView()->SetTextColour(caption_colour);
  focus_watcher_ = Make<CViewListener>([self = WeakRef<CPickerControl>(this)] {
    if (const Ref<CPickerControl> picker = self.Lock(); picker && !picker->HasFocusInside()) {
      picker->Close();
    }
  });

  // The layout places the parts in the order of their making.
  for (size_t i = 0; i < kFieldCount; ++i) {
    up_buttons_[i] = AddButton([this, i] { Step(i, StepDirection::Up); });
  }
  for (size_t i = 0; i < kFieldCount; ++i) {
    fields_[i] =
        Make<CPickerField>(picker_view_.get(), focus_watcher_, [this, i] { LightField(i); });
  }
  for (size_t i = 0; i < kFieldCount; ++i) {
    down_buttons_[i] = AddButton([this, i] { Step(i, StepDirection::Down); });
  }
  set_button_ = AddButton([this] { Commit(); });
  cancel_button_ = AddButton([this] {
    Report({ControlEventCode::Activate});
    Close();
  });
  picker_view_->SetLayout(picker_layout_);
  picker_view_->SetVisible(false);
}

Ref<CButton> CPickerControl::AddButton(std::function<void()> action) {
  Ref<CButton> button = Make<CButton>(picker_view_.get());
  button->SetActionData(this);
  button->SetActionCallback([this, action = std::move(action)](ActionData*, ControlEvent& event) {
    const Ref<CPickerControl> alive = this;
    switch (event.code) {
      case ControlEventCode::Activate: return action();
      // Only "Set" and "Cancel" take the focus, after the numbers.
      case ControlEventCode::FocusIn: return LightField(std::nullopt);
      case ControlEventCode::FocusOut: return focus_watcher_->OnNotify();
      default: return;
    }
  });
  return button;
}

void CPickerControl::ApplyProperties(PropertyList properties) {
  CControl::ApplyProperties(properties);
  int field_width = 0;
  int field_height = 0;
  for (const auto& [id, value] : properties) {
    if (id == Property::TextAlign) caption_->horizontal_alignment = value.As<Align>();
    if (id == Property::TextX) caption_->GetView()->SetX(value.Int());
    if (id == Property::TextIndent) caption_->left_extra = value.Int();
    if (id == Property::FixedHeight) {
      caption_->GetView()->SetAutoHeight(false);
      caption_->GetView()->SetHeight(value.Int());
    }
    if (id == Property::PickerFieldWidth) field_width = value.Int();
    if (id == Property::PickerFieldHeight) field_height = value.Int();
  }
  for (CText* text : {caption_.get(), fields_[0].get(), fields_[1].get(), fields_[2].get()}) {
    appearance.ApplyFontTo(*text);
    text->GetView()->SetBackgroundColour(appearance.backgrounds.normal);
  }
  picker_layout_->spacing = ScaledSpacing();
  SizeParts(field_width, field_height);
  StyleButtons(properties);
  picker_view_->Relayout();
  picker_view_->SetHeight(GetView()->IsAutoHeight() ? picker_layout_->GetExtent()
                                                    : GetView()->GetHeight());
}

/// The step buttons are as large as the fields, and the two commands share a row.
void CPickerControl::SizeParts(int field_width, int field_height) {
  for (CView* part : picker_view_->GetChildren()) part->SetSize(field_width, field_height);
  const int gap = picker_layout_->spacing.horizontal_gap;
  const int command_width = (static_cast<int>(kFieldCount) * field_width + gap) / 2;
  set_button_->GetView()->SetWidth(command_width);
  cancel_button_->GetView()->SetWidth(command_width);
}

void CPickerControl::StyleButtons(PropertyList properties) {
  for (const PropertyNode& node : properties) {
    for (CButton* button : up_buttons_) kUpPictures.Apply(node, *button);
    for (CButton* button : down_buttons_) kDownPictures.Apply(node, *button);
    kSetPictures.Apply(node, *set_button_);
    kCancelPictures.Apply(node, *cancel_button_);
  }
  for (CButton* button : {set_button_.get(), cancel_button_.get()}) {
    button->appearance.text_colours = appearance.text_colours;
    button->appearance.backgrounds.normal = appearance.backgrounds.normal;
    appearance.ApplyFontTo(button->GetCaption());
  }
  Label(*set_button_, u"Set", kSetCaptionX);
  Label(*cancel_button_, u"Cancel", kCancelCaptionX);
}

void CPickerControl::ShowValue() {
  if (const auto text = FormatValueText(value_, style_)) caption_->SetText(*text);
  FitHeight();
}

void CPickerControl::FitHeight() {
  const int closed_height = caption_->GetText().empty() ? 0 : caption_->GetView()->GetHeight();
  GetView()->SetHeight(open_ ? picker_view_->GetHeight() : closed_height);
}

void CPickerControl::OnWidthChanged() { FitHostWidth({caption_->GetView(), picker_view_}); }

void CPickerControl::SetState(ControlState state) {
  const Ref<CPickerControl> alive = this;
  if (state != ControlState::Normal) Close();
  CResponsiveControl::SetState(state);
}

void CPickerControl::UpdateVisualState() {
  if (open_) return;
  const Color of_look = appearance.text_colours[CurrentLook()];
  const Color colour = of_look != 0 ? of_look : appearance.text_colours.normal;
  if (colour != 0) caption_->GetView()->SetTextColour(colour);
}

std::array<CView*, CPickerControl::kFieldCount + 2> CPickerControl::FocusViews() const {
  return {fields_[0]->GetView(), fields_[1]->GetView(), fields_[2]->GetView(),
          set_button_->GetView(), cancel_button_->GetView()};
}

CButton* CPickerControl::FocusedCommand() const {
  const CView* focused = CControl::NavigateFocus(FocusTarget::Focused);
  for (CButton* button : {set_button_.get(), cancel_button_.get()}) {
    if (open_ && focused == button->GetView()) return button;
  }
  return nullptr;
}

bool CPickerControl::HasFocusInside() const {
  return IsWithin(CControl::NavigateFocus(FocusTarget::Focused), GetView());
}

void CPickerControl::Open() {
  open_ = true;
  Report({ControlEventCode::PauseRefresh});
  working_time_ = value_.Time();
  for (size_t i = 0; i < kFieldCount; ++i) fields_[i]->SetText(FieldText(working_time_, i));
  for (CView* part : picker_view_->GetChildren()) {
    if (CControl* button = ControlOf(part)) button->SetState(ControlState::Normal);
  }
  caption_->GetView()->SetVisible(false);
  picker_view_->SetVisible(true);
  FitHeight();
  CControl::FocusChainInsert(GetView(), FocusViews());
  FocusField(0);
}

void CPickerControl::Close() {
  if (!open_) return;
  open_ = false;
  picker_view_->SetVisible(false);
  caption_->GetView()->SetVisible(true);
  if (HasFocusInside()) CInputManager::Instance().SetFocus(GetView());
  CControl::FocusChainRemove(GetView(), FocusViews());
  FitHeight();
  UpdateVisualState();
  Report({ControlEventCode::ResumeRefresh});
}

void CPickerControl::Commit() {
  SetValueText(WidgetValue::FromTime(working_time_));
  Report({ControlEventCode::Activate, value_});
  Close();
}

void CPickerControl::Step(size_t field, StepDirection direction) {
  StepField(working_time_, field, direction);
  fields_[field]->SetText(FieldText(working_time_, field));
}

void CPickerControl::FocusField(size_t field) {
  CInputManager::Instance().SetFocus(fields_[field]->GetView());
}

void CPickerControl::LightField(std::optional<size_t> field) {
  if (field) current_field_ = *field;
  const PerLook<Color>& colours = appearance.text_colours;
  for (size_t i = 0; i < kFieldCount; ++i) {
    CView& view = *fields_[i]->GetView();
    view.SetGlow(i == field);
    view.SetTextColour(i == field && colours.focused != 0 ? colours.focused : colours.normal);
  }
}

bool CPickerControl::OnEvent(ActionCode action) {
  const Ref<CPickerControl> alive = this;
  if (!open_) {
    if (action != ActionCode::Enter || !IsOperable()) return CControl::OnEvent(action);
    Open();
    return true;
  }
  switch (action) {
    case ActionCode::Left: FocusField((current_field_ + kFieldCount - 1) % kFieldCount); break;
    case ActionCode::Right: FocusField((current_field_ + 1) % kFieldCount); break;
    case ActionCode::Up: Step(current_field_, StepDirection::Up); break;
    case ActionCode::Down: Step(current_field_, StepDirection::Down); break;
    case ActionCode::Enter: Commit(); break;
    case ActionCode::Escape: Close(); break;
    default: return false;
  }
  return true;
}

void CPickerControl::OnCommand(WidgetCommand command) {
  CButton* const focused = FocusedCommand();
  const std::optional<ActionCode> key = KeyForCommand(command);
  if (!focused || !key) return CControl::OnCommand(command);
  switch (command) {
    case WidgetCommand::MoveLeft:
    case WidgetCommand::MoveRight:
    case WidgetCommand::MoveUp:
    case WidgetCommand::MoveDown: {
      CButton* other = focused == set_button_ ? cancel_button_.get() : set_button_.get();
      return CInputManager::Instance().SetFocus(other->GetView());
    }
    default: break;
  }
  // Tab and the page keys go on as they do from the numbers.
  const Ref<CPickerControl> alive = this;
  for (Ref<CView> view = GetView()->GetParent(); view; view = view->GetParent()) {
    if (view->KeyEvent(*key)) return;
  }
}

void CPickerControl::OnDrop(const PointerEvent& event) {
  if (event.target && !IsWithin(event.target, GetView())) Close();
}

void CPickerControl::OnFocusOut() {
  CResponsiveControl::OnFocusOut();
  if (open_) focus_watcher_->OnNotify();
}

}  // namespace gui
