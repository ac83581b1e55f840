#pragma once

#include "gui/core/events.h"
#include "gui/core/ref.h"
#include "gui/core/view.h"

namespace gui {

class Canvas;
class CControl;

/// The behaviour behind a view: it paints the view and receives its events.
///
/// A widget and its view share one reference count, so they live and die together and `GetView`
/// never dangles. Create a widget with `Make<CButton>(parent_view)`; it ends when its view has left
/// the tree and no `Ref` names either of them. The destructor runs while the child views still
/// exist. During a key, pointer, command or timer handler the widget is kept alive, even if the
/// handler removes it.
class CWidget {
 public:
  /// Creates the widget's view as the last child of `parent`, which may be null.
  explicit CWidget(CView* parent);
  CWidget(const CWidget&) = delete;
  CWidget& operator=(const CWidget&) = delete;

  /// Never null.
  CView* GetView() const { return view_; }
  const RefCounted& Lifetime() const { return *view_; }

  /// Draws the content, in the view's coordinates, over its background and picture.
  virtual void Paint(Canvas& /*canvas*/) {}

  /// Unless overridden, these pass the event to the parent view.
  virtual void OnLeftDown(const PointerEvent& event);
  virtual void OnLeftUp(const PointerEvent& event);
  /// Tells the focused widget that a press which began elsewhere was released.
  virtual void OnDrop(const PointerEvent& event);
  virtual void OnClick(const PointerEvent& event);
  virtual void OnThirdButton(const PointerEvent& event);
  /// Comes with every move over the view while no button is held.
  virtual void OnEnter(const PointerEvent& event);
  virtual void OnLeave(const PointerEvent& event);
  virtual void OnDrag(const PointerEvent& /*event*/) {}

  /// Returns whether the key was handled. `CControl::GetKeyRecord` has the key itself.
  virtual bool OnEvent(ActionCode /*action*/) { return false; }
  virtual void OnFocusIn() {}
  virtual void OnFocusOut() {}

  /// Called by the view's setters, also when the value stays the same.
  virtual void OnXChanged() {}
  virtual void OnYChanged() {}
  virtual void OnWidthChanged() {}
  virtual void OnHeightChanged() {}

  virtual void OnTimer(int /*timer_id*/) {}
  virtual void OnCommand(WidgetCommand /*command*/) {}
  virtual void OnMarkChanged() {}

  /// This widget, if it is a control of the widget library.
  virtual CControl* AsControl() { return nullptr; }
  /// Classes that must be told apart at run time store the address of their name.
  void SetClassInfo(const char* class_info) { class_info_ = class_info; }
  const char* GetClassInfo() const { return class_info_; }
  bool IsKindOf(const char* class_info) const { return class_info_ && class_info_ == class_info; }

 protected:
  /// Only the view destroys its widget.
  virtual ~CWidget() = default;

  /// The link to the view. A view that has no owner becomes this widget's view, and the former
  /// view is left without an owner; a view that has another owner is refused. Null drops the link,
  /// which is all that holds the widget, and so ends it: the view does so when it is destroyed.
  /// References taken on the widget count on the view that it had then, so move a widget to
  /// another view only while nothing else holds it.
  void SetView(CView* view);

 private:
  friend class CView;

  CView* view_;
  const char* class_info_ = nullptr;
};

}  // namespace gui
