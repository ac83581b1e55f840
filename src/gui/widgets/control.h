#pragma once

#include <span>

#include "gui/core/input_manager.h"
#include "gui/widgets/appearance.h"
#include "gui/widgets/axis.h"
#include "gui/widgets/control_event.h"
#include "gui/widgets/framed_widget.h"
#include "gui/widgets/layouts/spacing.h"
#include "gui/widgets/property.h"
#include "gui/widgets/slide.h"
#include "gui/widgets/widget_command.h"

namespace gui {

/// Cleared while a page slides or a drop-down is open. Values are refreshed only while it is set.
inline bool TransitionIdleFlag = true;

/// The edge of a viewport at which a child is brought into sight.
enum class ScrollAlignment { Start, End };

/// The base of every control and container. Create one with `Make<T>(parent_view)`, then give it,
/// in this order, its action data, properties and callback; and at every refresh its format, list
/// data, style, value and state, followed by `RegisterFocus`.
///
/// A control is also an `ActionData`, so that it can be the action data of its own parts.
class CControl : public CFramedWidget, public ActionData {
 public:
  explicit CControl(CView* parent);

  CControl* AsControl() final { return this; }

  // Binding.

  /// Null means that the control has no action.
  void SetActionData(ActionData* data) { action_data_ = data; }
  ActionData* GetActionData() const { return action_data_; }
  void SetActionCallback(ActionCallback callback) { callback_ = std::move(callback); }
  bool HasCallback() const { return static_cast<bool>(callback_); }
  /// Takes a list from `BuildPropertyList`. An override calls this first, then reads its own ids.
  virtual void ApplyProperties(PropertyList properties);
  virtual void SetStyleCode(WidgetStyleCode style) { style_ = style; }
  virtual void SetFormatCode(WidgetFormatCode format) { format_ = format; }
  virtual void SetListData(ListData data) { list_data_ = std::move(data); }
  /// Keeps the value and shows it. `size` matters only to the slider, as its maximum.
  void SetValueText(WidgetValue value, uint32_t size = 0);
  const WidgetValue& GetValue() const { return value_; }
  virtual void SetState(ControlState state);
  ControlState GetState() const { return state_; }
  void SetFocusable(bool focusable) { GetView()->SetFocusable(focusable); }
  /// Enters a focusable control in the focus chains, or updates its entry.
  void RegisterFocus();

  /// The parent for the controls inside this one; null when it takes none.
  virtual CView* GetContentView() { return nullptr; }
  /// Does what a click or Enter does.
  virtual void Activate() {}
  /// Shows the look that fits the state, the hover and the focus.
  virtual void UpdateVisualState();

  /// Give a look another picture, by its path or by its id in a package, which shows at the next
  /// change of look.
  void SetNormalImage(LookPicture picture) { appearance.images.normal = std::move(picture); }
  void SetFocusedImage(LookPicture picture) { appearance.images.focused = std::move(picture); }
  void SetHoverImage(LookPicture picture) { appearance.images.hover = std::move(picture); }
  /// The font of the control's texts, by the GUID of its file; nothing for the first font.
  void SetFontName(std::optional<EFI_GUID> font) { appearance.font = font; }

  bool IsHovered() const { return hovered_; }
  bool IsFocused() const { return focused_; }

  // The key being delivered, and the focus chains of every key listener.

  static char16_t GetKeyChar();
  static uint16_t GetKeyScanCode();
  /// Null when `need_extended` is set and the firmware has no extended key codes.
  static const KeyRecord* GetKeyRecord(bool need_extended = false);
  /// Finds a view of the focus chains without moving the focus. Null when there is none.
  static CView* NavigateFocus(FocusTarget target);
  static void FocusChainMove(std::span<CView* const> views);
  static void FocusChainInsert(CView* anchor, std::span<CView* const> views);
  static void FocusChainRemove(CView* anchor, std::span<CView* const> views);

  /// A greyed-out item of a drag list keeps its place.
  void OnLeftDown(const PointerEvent& event) override;
  void OnEnter(const PointerEvent& event) override;
  void OnLeave(const PointerEvent& event) override;
  /// Hands the navigation keys to the enclosing container, as commands.
  bool OnEvent(ActionCode action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnCommand(WidgetCommand command) override;
  void OnMarkChanged() override { marked_ = GetView()->IsMarked(); }

  Appearance appearance;
  /// Asks for the disabled look without disabling the control. Buttons, switches and tick boxes
  /// honour it.
  bool greyed = false;

 protected:
  /// The numbers of a style that containers read, still unscaled.
  struct LayoutWords {
    std::optional<Orientation> orientation;
    int extra_breadth = 0;
    int left_margin = 0;
    int top_margin = 0;
    int horizontal_gap = 0;
    int vertical_gap = 0;
    int start = 0;
    int gap = 0;
  };

  /// Called when `value_` has been set.
  virtual void ShowValue() {}

  /// The margins and gaps of `layout_words_`, scaled to the screen.
  Spacing ScaledSpacing() const;

  bool IsOperable() const { return state_ == ControlState::Normal; }
  VisualState CurrentLook() const;
  /// Takes the look's border and fill colours, each unless it is 0, and repaints.
  void UseFrameColours(VisualState look);

  /// Whether there are a callback and action data, and the control is focusable.
  bool HasAction() const;
  /// Calls the callback, if there is one, and returns the event as the callback left it. The
  /// callback may rebuild the page; a handler that goes on afterwards and was not called by its
  /// view must hold a `Ref` to the control.
  ControlEvent Report(ControlEvent event);
  /// `Report` for a control that `HasAction`.
  void ReportAction(ControlEvent event);

  /// Slides `content` until `child` lies `margin` inside one edge of `viewport`, but never past
  /// the content's own ends.
  void ScrollChildIntoView(CView* content, const CView* child, const CView* viewport, int margin,
                           Orientation orientation, ScrollAlignment alignment);
  /// The same at once, and vertically.
  void PlaceChildAt(CView* content, const CView* child, const CView* viewport, int margin,
                    ScrollAlignment alignment);
  /// Takes a running scroll to its end, so that positions can be trusted.
  void FinishScrolling();

  ControlState state_ = ControlState::Normal;
  bool hovered_ = false;
  bool focused_ = false;
  bool marked_ = false;
  WidgetStyleCode style_ = WidgetStyleCode::None;
  WidgetFormatCode format_ = WidgetFormatCode::None;
  WidgetValue value_;
  uint32_t value_size_ = 0;
  ListData list_data_;
  LayoutWords layout_words_;

 private:
  void ApplyGeometry(const PropertyNode& node);
  void ApplyColour(const PropertyNode& node);
  void ApplyPicture(const PropertyNode& node);
  void ApplyLayoutWord(const PropertyNode& node);

  ActionData* action_data_ = nullptr;
  ActionCallback callback_;
  Slide scroll_;
};

/// The control that owns `view`, if there is one.
CControl* ControlOf(const CView* view);

/// The owner of `view` if it is a T, which must have a `kClassName`.
template <typename T>
T* OwnerAs(const CView* view) {
  CWidget* owner = view ? view->GetOwner() : nullptr;
  return owner && owner->IsKindOf(T::kClassName) ? static_cast<T*>(owner) : nullptr;
}

/// The nearest ancestor of `view` that has an owner.
CView* EnclosingView(const CView* view);

}  // namespace gui
