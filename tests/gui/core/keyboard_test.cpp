/*
 * Follows keys and focus through three probes on the desktop. Each probe writes what happens to it
 * into one shared log, and TakeLog and Walk both empty that log, so an expectation covers only
 * what came after the previous one. The tests go from the order of the focus chain to the path of
 * a key through parents, keys typed ahead and nested modal loops.
 */
#include "gui/core/input/pointer_router.h"
#include "gui/core/screen.h"
#include "gui/widgets/control.h"
#include "tests/gui/core/probe.h"
#include "tests/support/gui_fixture.h"
#include "uefi/handle.h"

namespace gui {
namespace {

using enum FocusTarget;

class Keyboard : public test::GuiFixture {
 protected:
  static CView* Add(const char* name) { return Make<Probe>(Desktop(), name)->GetView(); }

  /// The chain, as the focus visits it from the first view to the last.
  std::string Walk() {
    // NavigateFocus only looks a view up and SetFocus does the moving. The loop ends when nothing
    // follows, which leaves the focus on the last enabled view.
    for (input_.FocusFirst(); CView* next = CControl::NavigateFocus(Next);) input_.SetFocus(next);
    std::string names;
    for (const std::string& entry : std::exchange(probe_log, {})) {
      if (entry.ends_with(".in")) names += entry[0];
    }
    return names;
  }

  CInputManager& input_ = CInputManager::Instance();
  // Members are initialised in this order, which makes the chain a, b, c.
  CView* a_ = Add("a");
  CView* b_ = Add("b");
  CView* c_ = Add("c");
};

TEST_F(Keyboard, NavigationSkipsDisabledViews) {
  EXPECT_EQ(CControl::NavigateFocus(Next), nullptr);
  input_.RegisterFocusable(b_, false);
  EXPECT_EQ(Walk(), "ac");
  EXPECT_EQ(CControl::NavigateFocus(Previous), a_);
  // A disabled view cannot take the focus, so it stays on c, where Walk left it.
  input_.SetFocus(b_);
  EXPECT_EQ(CControl::NavigateFocus(Focused), c_);

  // First and Last still count disabled views; only the Enabled variants pass over them.
  for (CView* view : {a_, b_, c_}) input_.RegisterFocusable(view, view == b_);
  EXPECT_EQ(CControl::NavigateFocus(First), a_);
  EXPECT_EQ(CControl::NavigateFocus(Last), c_);
  EXPECT_EQ(CControl::NavigateFocus(FirstEnabled), b_);
  EXPECT_EQ(CControl::NavigateFocus(LastEnabled), b_);
  // The focus is on c, which has just been disabled, so it moves to the only enabled view.
  input_.EnsureFocus();
  EXPECT_EQ(TakeLog(), "c.out b.in");
}

TEST_F(Keyboard, RangesAreMovedRemovedAndInserted) {
  CControl::FocusChainMove(std::array{b_, a_});
  EXPECT_EQ(Walk(), "bac");
  CControl::FocusChainRemove(b_, std::array{a_, c_});
  // Walk had left the focus on c, which went with the removed range.
  EXPECT_EQ(CControl::NavigateFocus(Focused), nullptr);
  EXPECT_EQ(Walk(), "b");
  CControl::FocusChainInsert(b_, std::array{c_, a_});
  EXPECT_EQ(Walk(), "bca");
  c_->RemoveFromParent();
  EXPECT_EQ(Walk(), "ba");
}

TEST_F(Keyboard, ClearingTakesTheFocusAwayUnlessSetupIsEnding) {
  input_.SetFocus(a_);
  input_.ClearFocusChains();
  input_.RegisterFocusable(b_, true);
  input_.FocusFirst();
  input_.StopEventLoop();
  input_.ClearFocusChains();
  // There is no b.out, since the second clearing comes after StopEventLoop.
  EXPECT_EQ(TakeLog(), "a.in a.out b.in");
}

TEST_F(Keyboard, AKeyClimbsUntilItIsHandled) {
  CScreen::Instance().default_key_view = c_;
  Press(u'x');
  EXPECT_EQ(TakeLog(), "c.key");

  const auto parent = Make<Probe>(a_, "parent");
  const auto child = Make<Probe>(parent->GetView(), "child");
  input_.SetFocus(child->GetView());
  Press(SCAN_HOME);
  parent->handles_keys = true;
  Press(SCAN_HOME);
  // The first Home climbs through child, parent and a; the second stops at the parent, which now
  // handles it. The default view c is not asked while another view has the focus.
  EXPECT_EQ(TakeLog(), "child.in child.key parent.key a.key child.key parent.key");
  EXPECT_EQ(child->last_action, ActionCode::Home);

  a_->SetForwardKeys(true);
  input_.SetFocus(a_);
  Press(u'x');
  // A view that forwards keys does not see them itself: b logs the key and a does not.
  EXPECT_EQ(TakeLog(), "child.out a.in b.key");
}

TEST_F(Keyboard, KeysTypedAheadAreDroppedOnlyWithExtendedKeyCodes) {
  CScreen::Instance().default_key_view = a_;
  const auto type_ahead = [] {
    sandbox::QueueKey(u'1');
    Press(u'2');
    return CControl::GetKeyChar();
  };
  EXPECT_EQ(type_ahead(), u'1');
  // A change of modifiers without a key reaches no view, so the log below holds only the key '1'.
  sandbox::Key modifiers_only = SCAN_NULL;
  modifiers_only.data.KeyState.KeyToggleState |= EFI_KEY_STATE_EXPOSED;
  Press(modifiers_only);
  EXPECT_EQ(TakeLog(), "a.key");

  uefi::Uninstall(gST->ConsoleInHandle, uefi::Locate<platform::ExtendedKeyCodeProtocol>());
  // The input manager notices that the protocol is gone only after a reset.
  input_.Reset();
  Settle();
  EXPECT_EQ(type_ahead(), u'2');
  EXPECT_EQ(TakeLog(), "a.key a.key");
  EXPECT_EQ(CControl::GetKeyRecord(true), nullptr);
}

TEST_F(Keyboard, NestedModalLoopsShareOneStopFlag) {
  int depth = 0;
  // Any key but q starts another loop from inside the handler, so depth counts the loops still
  // running.
  static_cast<Probe*>(a_->GetOwner())->react = [&](const std::string&) {
    if (CControl::GetKeyChar() == u'q') return input_.StopModalLoop();
    ++depth;
    input_.RunModalLoop();
    --depth;
  };
  CScreen::Instance().default_key_view = a_;
  Type(u"oo");
  EXPECT_EQ(depth, 2);
  // One q ends both loops.
  Press(u'q');
  EXPECT_EQ(depth, 0);

  ModalSinglePass = true;
  Press(u'o');
  EXPECT_EQ(depth, 0);
}

}  // namespace
}  // namespace gui
