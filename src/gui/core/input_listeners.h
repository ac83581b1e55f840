#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "gui/core/events.h"
#include "gui/core/geometry.h"

namespace gui {

/// Which view of the focus chain `Navigate` looks for.
enum class FocusTarget : uint8_t {
  Previous = 1,  ///< The nearest enabled view before the focused one.
  Next = 2,      ///< The nearest enabled view after the focused one.
  First = 3,
  Last = 4,
  LastEnabled = 5,
  FirstEnabled = 6,
  Focused = 7,
};

/// Receives the keys and keeps the keyboard focus.
class KeyListener {
 public:
  virtual void OnKey(ActionCode action) = 0;
  /// Appends the view, or changes whether it is enabled.
  virtual void AddOrUpdate(CView* view, bool enabled) = 0;
  virtual void FocusFirst() = 0;
  /// Puts the views into the given order, in the places that they hold among the others. Does
  /// nothing unless all of them are known.
  virtual void MoveRange(std::span<CView* const> views) = 0;
  /// Inserts enabled views after `anchor`.
  virtual void InsertRange(CView* anchor, std::span<CView* const> views) = 0;
  /// Removes what follows `anchor`, up to the last of `views`.
  virtual void RemoveRange(CView* anchor, std::span<CView* const> views) = 0;
  virtual void Clear() = 0;
  /// The focused view if it is enabled. Otherwise the first enabled view gets the focus, and the
  /// result is null.
  virtual CView* GetFocused() = 0;
  /// Does nothing for a view that is null, unknown or disabled.
  virtual void SetFocus(CView* view) = 0;
  virtual void Unfocus(CView* view) = 0;
  /// Finds a view without moving the focus. Null when there is none.
  virtual CView* Navigate(FocusTarget target) = 0;

 protected:
  ~KeyListener() = default;
};

/// Receives the pointer's moves and buttons, in screen coordinates.
class PointerListener {
 public:
  virtual void Move(Point position) = 0;
  virtual void LeftDown(Point) {}
  virtual void LeftUp(Point) {}
  virtual void RightDown(Point) {}
  virtual void RightUp(Point) {}
  virtual void ThirdButton(Point) {}
  virtual void FurtherButtonDown(FurtherButton, Point) {}
  virtual void ClearHover() {}
  /// The pointer stands still, but what lies under it may have changed.
  virtual void Rest(Point) {}
  /// Ends a press or a drag without a click.
  virtual void Cancel() = 0;

 protected:
  ~PointerListener() = default;
};

/// Where the pointer is and what is pressed.
struct PointerState {
  enum class Button : uint8_t { None, Left, Right, Third, WheelUp, WheelDown };

  Point position;
  Button button = Button::None;
};

/// The device that the input manager polls.
class PointerSource {
 public:
  /// None when nothing changed since the last call.
  virtual std::optional<PointerState> GetState() = 0;
  /// Called once per pass of the main loop.
  virtual void RunPeriodicService() {}

 protected:
  ~PointerSource() = default;
};

}  // namespace gui
