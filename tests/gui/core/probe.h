/*
 * Records what happens to test widgets in one shared list, so that a test can compare a whole run
 * of events with a single string. The handlers of Probe append to probe_log through Note, in the
 * order in which the events arrive and across all probes, and TakeLog joins the entries with
 * spaces and empties the list. AddView makes bare views, which log nothing, to build trees around
 * the probes.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "gui/core/canvas.h"
#include "gui/core/input_manager.h"
#include "gui/core/widget.h"

namespace gui {

/// What the probes have received, as "name.event".
inline std::vector<std::string> probe_log;

/// The log so far, which starts anew.
inline std::string TakeLog() {
  std::string text;
  for (const std::string& entry : probe_log) text += (text.empty() ? "" : " ") + entry;
  probe_log.clear();
  return text;
}

// With a null parent the view belongs to no tree and lives by the returned reference. A colour of
// kTransparent, the default, leaves the background unset.
inline Ref<CView> AddView(CView* parent, const Rect& frame, Color color = kTransparent) {
  Ref<CView> view = Make<CView>(parent);
  view->SetPosition(frame.left, frame.top);
  view->SetSize(frame.Width(), frame.Height());
  if (color != kTransparent) view->SetBackgroundColour(color);
  return view;
}

/// A focusable widget that logs its events, and lets a test react to them.
class Probe : public CWidget {
 public:
  Probe(CView* parent, std::string name, const Rect& frame = {})
      : CWidget(parent), name_(std::move(name)) {
    GetView()->SetPosition(frame.left, frame.top);
    GetView()->SetSize(frame.Width(), frame.Height());
    GetView()->SetAcceptsPointer(true);
    CInputManager::Instance().RegisterFocusable(GetView(), true);
  }

  void Paint(Canvas& canvas) override {
    if (paint) paint(canvas);
  }
  void OnLeftDown(const PointerEvent& event) override { Note("down", event); }
  void OnLeftUp(const PointerEvent& event) override { Note("up", event); }
  void OnDrop(const PointerEvent& event) override { Note("drop", event); }
  void OnClick(const PointerEvent& event) override { Note("click", event); }
  void OnThirdButton(const PointerEvent& event) override { Note("third", event); }
  void OnDrag(const PointerEvent& event) override { Note("drag", event); }
  void OnEnter(const PointerEvent& event) override { Note("enter", event); }
  void OnLeave(const PointerEvent& event) override { Note("leave", event); }
  void OnFocusIn() override { Note("in"); }
  void OnFocusOut() override { Note("out"); }
  void OnTimer(int id) override { Note("timer" + std::to_string(id)); }
  void OnCommand(WidgetCommand) override { Note("command"); }
  void OnMarkChanged() override { Note(GetView()->IsMarked() ? "marked" : "unmarked"); }
  bool OnEvent(ActionCode action) override {
    // Set before Note, so that a reaction can already read it; last_event still holds the previous
    // event at that point.
    last_action = action;
    Note("key");
    return handles_keys;
  }

  std::function<void(const std::string& event)> react;
  std::function<void(Canvas&)> paint;
  bool handles_keys = false;
  PointerEvent last_event;
  ActionCode last_action = ActionCode::None;

 private:
  // An event without a pointer, such as a focus change, resets last_event to a default one.
  void Note(const std::string& event, const PointerEvent& pointer = {}) {
    probe_log.push_back(name_ + "." + event);
    if (react) react(event);
    // After the reaction, so that the sanitizer notices if that destroyed the probe.
    last_event = pointer;
  }

  std::string name_;
};

}  // namespace gui
