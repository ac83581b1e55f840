/*
 * Drives the pointer through hovering, clicks, drags, flings and the on-screen keypad. PointAt,
 * Click and Drag act as a user would, while some tests call the router or a tracker directly to
 * reach cases that a real movement would change. Probes a and b stand side by side and log their
 * events, and the exact order of that log is what most expectations check. Where time matters the
 * sandbox clock is advanced by hand, so speeds and glides come out as fixed numbers.
 */
#include "board/console/keypad.h"
#include "gui/core/fling_animator.h"
#include "gui/core/input/pointer_router.h"
#include "gui/core/mouse_pointer.h"
#include "gui/core/screen.h"
#include "gui/core/timer.h"
#include "gui/widgets/control.h"
#include "sandbox/clock.h"
#include "tests/gui/core/probe.h"
#include "tests/support/gui_fixture.h"
#include "uefi/handle.h"

namespace gui {
namespace {

constexpr Point kInA = {10, 15};
// Probe b starts at x 100, so this is 10, 15 in its own coordinates, the same spot as kInA has in
// a.
constexpr Point kInB = {110, 15};

class Pointer : public test::GuiFixture {
 protected:
  Ref<Probe> a_ = Make<Probe>(Desktop(), "a", Rect{0, 0, 100, 100});
  Ref<Probe> b_ = Make<Probe>(Desktop(), "b", Rect{100, 0, 200, 100});
  CInputManager& input_ = CInputManager::Instance();
  CPointerRouter& router_ = CPointerRouter::Instance();
};

TEST_F(Pointer, HoversFromViewToView) {
  PointAt(kInA);
  PointAt({11, 15});
  PointAt(kInB);
  // Each move within a view reports enter again, not just the first.
  EXPECT_EQ(TakeLog(), "a.enter a.enter a.leave b.enter");
  EXPECT_EQ((Point{b_->last_event.x, b_->last_event.y}), (Point{10, 15}));
  // Clearing forgets the hovered view silently, so b logs no leave when the pointer goes to a.
  input_.ClearPointerHover();
  PointAt(kInA);
  EXPECT_EQ(TakeLog(), "a.enter");
}

TEST_F(Pointer, TheHoverFollowsWhatMovesUnderAPointerThatStandsStill) {
  PointAt(kInA);
  EXPECT_EQ(TakeLog(), "a.enter");
  // As a list scrolls or a page comes.
  a_->GetView()->SetX(200);
  b_->GetView()->SetX(0);
  // No pointer event comes here; the hover is worked out again from where the views now are.
  Settle();
  EXPECT_EQ(TakeLog(), "a.leave b.enter");
  b_->GetView()->SetVisible(false);
  Settle();
  EXPECT_EQ(TakeLog(), "b.leave");
}

TEST_F(Pointer, AClickMovesTheFocusAndTellsTheViewThatHadIt) {
  input_.SetFocus(b_->GetView());
  Click(kInA);
  // The view with the focus gets drop as soon as another one is pressed. The focus itself moves at
  // the release, after up and before click.
  EXPECT_EQ(TakeLog(), "b.in a.enter a.down b.drop a.up b.out a.in a.click a.enter");
}

TEST_F(Pointer, AnyMovementTurnsAClickIntoADrag) {
  Drag(kInA, {11, 15}, 1);
  EXPECT_EQ(TakeLog(), "a.enter a.down a.drag a.up a.enter");
  Drag(kInA, kInB, 1);
  EXPECT_EQ(TakeLog(), "a.enter a.down a.leave a.drag a.up b.enter");
  // Events of a drag stay with the pressed view, while their target names the view under the
  // pointer.
  EXPECT_EQ(a_->last_event.target, b_->GetView());
}

TEST_F(Pointer, AReleaseClicksUpToTwentyPixelsAway) {
  // The router is called directly so that no move comes between press and release, since a move of
  // even one pixel makes a drag. A distance of 20 still clicks and 21 does not.
  for (const int distance : {20, 21}) {
    router_.LeftDown(kInA);
    router_.LeftUp({kInA.x + distance, kInA.y});
  }
  EXPECT_EQ(TakeLog(), "a.down a.up a.click a.down a.up");
}

TEST_F(Pointer, OtherButtonsLeaveNoPressBehind) {
  for (const Button button : {Button::Right, Button::Third}) {
    PointAt(kInA, button);
    PointAt(kInA);
  }
  // The right button leaves no event of its own in the log, and neither button gives a down or an
  // up.
  EXPECT_EQ(TakeLog(), "a.enter a.third a.enter");
  PointAt(kInA, Button::Left);
  PointAt(kInA, Button::Third);
  PointAt(kInA);
  // The third button ends the left press with an up but no click.
  EXPECT_EQ(TakeLog(), "a.down a.up a.third a.enter");
}

TEST_F(Pointer, FurtherButtonsPressTheViewUntilTheLeftRelease) {
  const struct {
    FurtherButton button;
    Point at;
    const char* log;
  } cases[] = {
      {FurtherButton::Sixth, kInA, "a.drag a.up"},
      {FurtherButton::Eighth, kInB, "b.drag b.up"},
      // Off the screen nothing is pressed, and the move is an ordinary one.
      {FurtherButton::Seventh, {2000, 10}, "a.enter"},
  };
  for (const auto& [button, at, log] : cases) {
    // This press logs no down. In the second case b is pressed while the pointer then moves in a,
    // and b still gets the drag and the up.
    router_.FurtherButtonDown(button, at);
    router_.Move(kInA);
    router_.LeftUp(kInA);
    EXPECT_EQ(TakeLog(), log) << static_cast<int>(button);
    // Each case must start without a hovered view, because the hover is kept between rounds.
    router_.ClearHover();
  }
}

TEST_F(Pointer, TheSimplePointersResolutionsAreReadWhenSetupStarts) {
  EFI_SIMPLE_POINTER_MODE mode = {.ResolutionX = 0x1'0000'0040, .ResolutionY = 25};
  EFI_SIMPLE_POINTER_PROTOCOL simple_pointer = {.Mode = &mode};
  EFI_HANDLE handle = nullptr;
  ASSERT_EQ(uefi::Install(handle, &simple_pointer), EFI_SUCCESS);
  input_.Reset();
  // Only the low 32 bits of the 64-bit resolution are kept.
  EXPECT_EQ(input_.GetPointerResolutionX(), 0x40u);
  EXPECT_EQ(input_.GetPointerResolutionY(), 25u);
  // The protocol and its mode are local variables, so they must be uninstalled before the test
  // returns.
  ASSERT_EQ(uefi::Uninstall(handle, &simple_pointer), EFI_SUCCESS);
  input_.Reset();
  EXPECT_EQ(input_.GetPointerResolutionX(), 0u);
}

TEST_F(Pointer, TheWheelActsAsTheArrowKeys) {
  input_.SetFocus(a_->GetView());
  TurnWheel(1);
  EXPECT_EQ(a_->last_action, ActionCode::Up);
  TurnWheel(-1);
  EXPECT_EQ(a_->last_action, ActionCode::Down);
  EXPECT_EQ(TakeLog(), "a.in a.key a.key");
}

TEST_F(Pointer, UnhandledEventsBubble) {
  // A plain widget handles none of these events, so they climb to a, with the inner view still
  // named as their target.
  CView* inner = Make<CWidget>(a_->GetView())->GetView();
  inner->SetSize(50, 50);
  inner->SetAcceptsPointer(true);
  Click(kInA);
  EXPECT_EQ(TakeLog(), "a.enter a.down a.up a.click a.enter");
  EXPECT_EQ(a_->last_event.target, inner);
}

TEST_F(Pointer, CancellingEndsPressesAndDragsWithoutAClick) {
  DragTracker tracker;
  tracker.view = a_->GetView();
  PointAt({2, 2}, Button::Left);
  tracker.BeginDrag();
  input_.CancelPointerListeners();
  PointAt({30, 30}, Button::Left);
  PointAt({30, 30});
  // Cancelling gives the up at once. The button is still held at 30, 30, yet that counts as
  // hovering, and the release brings no click.
  EXPECT_EQ(TakeLog(), "a.down a.up a.enter a.enter");
  EXPECT_EQ(a_->GetView()->GetX(), 0);
}

TEST_F(Pointer, EveryHandlerMayDestroyItsOwnPage) {
  for (const char* fatal : {"enter", "down", "up", "in", "click", "key", "third", "leave", "drag",
                            "drop", "out", "timer0"}) {
    // Weak references, so that they neither keep the page alive nor dangle once a handler has
    // removed it.
    const WeakRef<CView> page = AddView(Desktop(), {300, 0, 400, 100});
    const WeakRef<Probe> victim = Make<Probe>(page.get(), "victim", Rect{0, 0, 100, 100});
    victim->react = [&](const std::string& event) {
      if (event == fatal) page->RemoveFromParent();
    };
    const Timer timer = CTimerService::Instance().AddWidgetTimer(victim->GetView(), 2);
    // The focus starts outside the page so that the click on the victim gives it in.
    input_.SetFocus(a_->GetView());

    // Together these steps raise every event in the list: the click gives enter, down, up, in and
    // click, the drag gives drag and leave, the click on a gives drop and out, and the wait gives
    // timer0. After the fatal event the rest run over a page that is gone.
    Click({350, 50});
    Press(u'x');
    PointAt({350, 50}, Button::Third);
    Drag({350, 50}, kInA, 2);
    Click(kInA);
    RunFor(400);
    EXPECT_FALSE(victim) << fatal;
    // The victim was the last in the focus chain, so b is last again once it has left.
    EXPECT_EQ(CControl::NavigateFocus(FocusTarget::Last), b_->GetView()) << fatal;
  }
}

TEST_F(Pointer, DragsWithinLimits) {
  DragTracker tracker;
  tracker.view = b_->GetView();
  tracker.x_limits = {.max = 150};
  tracker.y_limits = {.min = -1};
  b_->react = [&](const std::string& event) {
    if (event == "down") tracker.BeginDrag();
    if (event == "up") tracker.EndDrag();
  };
  Drag({110, 50}, {400, 10});
  PointAt({0, 500});
  // The drag asks for x 100 + 290 = 390 and y 0 - 40 = -40, which the limits turn into 150 and -1.
  // The later move to 0, 500 changes nothing because the release ended the drag.
  EXPECT_EQ(b_->GetView()->GetFrame(), Rect::FromSize(150, -1, 100, 100));

  tracker.axes = DragAxes::Vertical;
  tracker.y_limits = {};
  tracker.inverse_vertical = true;
  Drag({160, 10}, {300, 238});
  // The pointer goes 228 down and the view goes 50 up, from -1 to -51, so an inverse drag does not
  // follow the pointer one to one. Its x stays at 150 because only the vertical axis is free.
  EXPECT_EQ(b_->GetView()->GetFrame(), Rect::FromSize(150, -51, 100, 100));
}

TEST_F(Pointer, ResizesWithinLimits) {
  ResizeDragTracker tracker;
  tracker.view = a_->GetView();
  tracker.width_limits = {.min = 50};
  // The tracker measures from where the pointer is when the drag begins, so the pointer is placed
  // first.
  PointAt({90, 90});
  tracker.BeginDrag();
  PointAt({5, 120});
  tracker.EndDrag();
  PointAt({500, 500});
  // The width would be 100 - 85 = 15 and is held at 50; the height is 100 + 30 = 130.
  EXPECT_EQ(a_->GetView()->GetBounds(), (Rect{0, 0, 50, 130}));
}

TEST_F(Pointer, FlingsSlowDownAndSnap) {
  const struct {
    int moves;
    int pixels_per_move;
    int snap_step;
    bool snap;
    // Without snapping the glide is speed * speed / 2800: 1400 gives 700 and 350 gives 43.75.
    // Snapping then moves the end to the nearest multiple of the step.
    int glide;
  } cases[] = {
      {5, 28, 0, true, 700},      // 1400 pixels per second
      {5, 7, 0, true, 43},        // 350
      {5, -7, 0, true, -43},      //
      {5, 7, 100, true, 65},      // From 135 to 178, which snaps to 200.
      {5, 7, 100, false, 43},     // Snapping is off.
      {5, -28, 100, true, -660},  // From -40 to -740, which snaps to -700.
      {5, -14, 100, true, -130},  // From 30 to -145, which snaps to -100.
      {5, 14, 20, true, 170},     // From 170 to 345, which snaps to 340.
      {4, 28, 0, true, 0},        // Too few moves.
      {5, 2, 0, true, 0},         // Too near the press.
  };
  CView* view = b_->GetView();
  for (const auto& [moves, pixels_per_move, snap_step, snap, glide] : cases) {
    FlingAnimator fling(DragAxes::Horizontal);
    fling.view = fling.fling_view = view;
    fling.snap_step_x = snap_step;
    fling.snap = snap;
    view->SetX(100);
    PointAt({500, 500});
    fling.Press();
    for (int move = 1; move <= moves; ++move) {
      // The clock moves before each step, so 28 pixels in 20 ms make 1400 pixels per second.
      sandbox::AdvanceClock(uefi::Milliseconds(20));
      fling.Move({500 + move * pixels_per_move, 500});
    }
    // Taken off the listeners, so that the PointAt below does not feed the fling one more move.
    input_.PointerListeners().Remove(&fling);
    PointAt({500 + moves * pixels_per_move, 500});
    const int released_at = view->GetX();
    fling.Release();
    RunFor(490);
    // Even the short glides of 43 pixels still count as running after 490 ms; each fling is over
    // after 1010 ms.
    EXPECT_EQ(fling.IsFlinging(), glide != 0);
    RunFor(520);
    EXPECT_FALSE(fling.IsFlinging());
    EXPECT_NEAR(view->GetX() - released_at, glide, 2) << pixels_per_move;
    // The check above allows 2 pixels of error, but a snapped view must rest exactly on a
    // multiple.
    EXPECT_TRUE(!snap || snap_step == 0 || view->GetX() % snap_step == 0) << pixels_per_move;
  }
}

TEST_F(Pointer, BothAxesOfAFlingStopAtTheirOwnTime) {
  FlingAnimator fling;
  CView* view = b_->GetView();
  fling.view = fling.fling_view = view;
  view->SetPosition(100, 100);
  PointAt({500, 500});
  fling.Press();
  for (int move = 1; move <= 5; ++move) {
    sandbox::AdvanceClock(uefi::Milliseconds(20));
    fling.Move({500 + move * 28, 500 + move * 7});  // 1400 and 350 pixels per second
  }
  input_.PointerListeners().Remove(&fling);
  PointAt({640, 535});
  fling.Release();
  const Point start = fling.GetFlingStart();
  EXPECT_EQ(start, (Point{240, 135}));
  // The horizontal glide takes a second, the vertical one a quarter.
  EXPECT_EQ(fling.GetFlingEnd(), (Point{start.x + 700, start.y + 43}));
  // At one second the vertical formula gives 350 - 700 = -350, far behind the start, because it
  // has run past its turning point at a quarter second. That is why the end is worked out for each
  // axis by itself.
  EXPECT_EQ(fling.GetPositionAtStopTime(), (Point{start.x + 700, start.y + 350 - 700}));
  RunFor(1100);
  EXPECT_EQ(view->GetX(), start.x + 700);
  EXPECT_EQ(view->GetY(), start.y + 43);
}

TEST_F(Pointer, TheKeypadIsAWidgetThatTypes) {
  EXPECT_EQ(UpdateMousePointer(), EFI_NOT_FOUND);
  board::InstallKeypad();
  ASSERT_EQ(UpdateMousePointer(), EFI_SUCCESS);
  input_.SetFocus(a_->GetView());
  const Rect keypad = GetMousePointerRect();
  // The leftmost column does not count as part of the keypad, while the next one does.
  EXPECT_FALSE(MousePointerHitTest(keypad.left, keypad.top + 1));
  EXPECT_TRUE(MousePointerHitTest(keypad.left + 1, keypad.top + 1));

  const Point five = {keypad.left + 68, keypad.top + 68};
  PointAt(five);
  const Color released = ColorAt(five.x - 28, five.y - 28);
  PointAt(five, Button::Left);
  Settle();
  // The pressed key changes its colour, while the spot near the keypad's corner keeps the colour
  // of a released key.
  EXPECT_NE(ColorAt(five.x - 28, five.y - 28), released);
  EXPECT_EQ(ColorAt(keypad.left + 4, keypad.top + 4), released);
  SaveScreenshot("core_keypad");
  PointAt(five);
  // The press on the keypad reaches the focused view as a key and not as a pointer event.
  EXPECT_EQ(TakeLog(), "a.in a.key");
  EXPECT_EQ(CControl::GetKeyChar(), u'5');

  ASSERT_EQ(UpdateMousePointer(), EFI_SUCCESS);
  Settle();
  EXPECT_EQ(ColorAt(keypad.left + 4, keypad.top + 4), kBlack);
  ReleaseMousePointer();
  EXPECT_EQ(GetMousePointerView(), nullptr);
}

TEST_F(Pointer, TheKeypadsDriverCannotReachOutsideItsPicture) {
  // Static, because the function put into the protocol cannot capture anything.
  static EFI_GRAPHICS_OUTPUT_PROTOCOL* display;
  board::InstallKeypad();
  uefi::Locate<platform::MousePointerProtocol>()->SetDisplay =
      [](auto*, EFI_GRAPHICS_OUTPUT_PROTOCOL* given, uint32_t) {
        display = given;
        return EFI_SUCCESS;
      };
  ASSERT_EQ(UpdateMousePointer(), EFI_SUCCESS);
  const Rect keypad = GetMousePointerRect();
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL pixels[4] = {};
  for (const auto operation : {EfiBltVideoToBltBuffer, EfiBltBufferToVideo}) {
    const auto blt = [&](size_t x, size_t y, size_t width) {
      return display->Blt(display, pixels, operation, x, y, x, y, width, 2, 0);
    };
    // The last 2 by 2 block within the keypad, which works for reading and for writing.
    EXPECT_EQ(blt(keypad.right - 2, keypad.bottom - 2, 2), EFI_SUCCESS);
    EXPECT_EQ(pixels[3].Reserved, kOpaque);
    EXPECT_EQ(blt(keypad.right - 1, keypad.top, 2), EFI_INVALID_PARAMETER);
    EXPECT_EQ(blt(keypad.left, keypad.top - 1, 2), EFI_INVALID_PARAMETER);
    // Cut to 32 bits this width would be 1 and would fit, so it has to be checked at its full
    // size.
    EXPECT_EQ(blt(keypad.left, keypad.top, (size_t{1} << 32) + 1), EFI_INVALID_PARAMETER);
  }
}

}  // namespace
}  // namespace gui
