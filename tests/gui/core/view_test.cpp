#include "tests/gui/core/probe.h"
#include "tests/support/gui_fixture.h"

namespace gui {
namespace {

using View = test::GuiFixture;

class Column : public ChildLayout {
 public:
  void Arrange(CView& view) override {
    int y = 0;
    for (const Ref<CView>& child : view.GetChildren()) {
      if (!child->IsVisible()) continue;
      child->SetY(y);
      y += child->GetHeight();
    }
  }
};

TEST_F(View, AWidgetAndItsViewLiveAndDieTogether) {
  CView* parent = AddView(Desktop(), {}).get();
  Ref<Probe> held = Make<Probe>(parent, "held");
  const WeakRef<Probe> loose = Make<Probe>(parent, "loose");
  const WeakRef<CView> inner = AddView(held->GetView(), {});
  ASSERT_TRUE(loose);

  parent->RemoveFromParent();
  EXPECT_FALSE(loose);
  EXPECT_EQ(held->GetView()->GetParent(), nullptr);
  EXPECT_TRUE(inner);
  held = nullptr;
  EXPECT_FALSE(inner);
}

TEST_F(View, DescendantsFollowTheirParent) {
  const auto parent = AddView(Desktop(), {100, 100, 300, 300});
  const auto child = AddView(parent, {0, -40, 200, 400});
  const auto grandchild = AddView(child, {5, 50, 15, 60});
  parent->SetX(110);
  EXPECT_EQ(grandchild->GetRect(), (Rect{115, 110, 125, 120}));
  child->RemoveFromParent();
  EXPECT_EQ(grandchild->GetRect(), (Rect{5, 10, 15, 20}));
  grandchild->AddChild(child);
  EXPECT_EQ(child->GetParent(), nullptr);
}

TEST_F(View, AlignmentFollowsTheParentsSize) {
  const auto parent = AddView(Desktop(), {0, 0, 100, 100});
  const auto child = AddView(parent, {0, 0, 21, 10});
  child->SetVMargin(4);
  child->SetHAlign(Align::Center);
  child->SetVAlign(Align::End);
  parent->SetSize(200, 50);
  EXPECT_EQ(child->GetFrame(), Rect::FromSize(89, 36, 21, 10));
  child->SetVAlign(Align::Start);
  EXPECT_EQ(child->GetY(), 4);
}

TEST_F(View, LayoutAndAutoSizeFollowTheVisibleChildren) {
  const auto list = AddView(Desktop(), {});
  list->SetAutoSize(true);
  list->SetLayout(Make<Column>());
  const auto first = AddView(list, {10, 0, 30, 15});
  const auto second = AddView(list, {0, 0, 5, 20});
  EXPECT_EQ(list->GetBounds(), (Rect{0, 0, 30, 35}));
  first->SetVisible(false);
  EXPECT_EQ(list->GetBounds(), (Rect{0, 0, 5, 20}));
  first->SetVisible(true);
  EXPECT_EQ(second->GetY(), 15);
  first->RemoveFromParent();
  EXPECT_EQ(second->GetY(), 0);
}

TEST_F(View, HitTestingFindsTheTopmostViewThatAcceptsThePointer) {
  const auto parent = AddView(Desktop(), {0, 0, 50, 50});
  const auto low = AddView(parent, {0, 0, 80, 80});
  const auto high = AddView(parent, {0, 0, 20, 20});
  EXPECT_EQ(parent->HitTest(5, 5), parent);
  EXPECT_EQ(parent->HitTest(5, 5, false), high);
  low->SetAcceptsPointer(true);
  high->SetAcceptsPointer(true);
  EXPECT_EQ(parent->HitTest(20, 5), low);
  high->SetVisible(false);
  EXPECT_EQ(parent->HitTest(5, 5), low);
  EXPECT_EQ(parent->HitTest(70, 70), low);
  parent->SetClipChildren(true);
  EXPECT_EQ(parent->HitTest(70, 70), nullptr);
}

TEST_F(View, ListenersRunOncePerPassForTheirChanges) {
  const auto view = AddView(Desktop(), {});
  int moves = 0;
  const auto listener = Make<CViewListener>([&] { ++moves; });
  view->AddListener(listener, ViewChange::X);
  view->SetWidth(5);
  Settle();
  EXPECT_EQ(moves, 0);
  for (const int x : {1, 2, 3}) view->SetX(x);
  Settle();
  EXPECT_EQ(moves, 1);
  view->RemoveListener(listener);
  view->SetX(4);
  Settle();
  EXPECT_EQ(moves, 1);
}

TEST_F(View, AListenerMayDestroyItsViewAndOtherPendingListeners) {
  CView* view = AddView(Desktop(), {}).get();
  int runs = 0;
  for (int i = 0; i < 2; ++i) {
    view->AddListener(Make<CViewListener>([&] { view->RemoveFromParent(), ++runs; }),
                      ViewChange::X);
  }
  view->SetX(1);
  Settle();
  EXPECT_EQ(runs, 1);
}

TEST_F(View, CommandsMarksAndTheFocusSearchWalkTheTree) {
  const auto top = Make<Probe>(Desktop(), "top");
  const auto plain = AddView(top->GetView(), {});
  CView* a = Make<Probe>(plain, "a")->GetView();
  CView* b = Make<Probe>(plain, "b")->GetView();
  top->GetView()->BroadcastCommand({});
  b->BubbleCommand({});
  EXPECT_EQ(TakeLog(), "top.command a.command b.command top.command");

  for (CView* view : {a, b}) view->SetFocusable(true), view->SetEnabled(true);
  EXPECT_EQ(CView::FindNextFocusable(top->GetView()), a);
  EXPECT_EQ(CView::FindPrevFocusable(top->GetView()), b);
  plain->SetPreferredChild(b);
  EXPECT_EQ(CView::FindNextFocusable(top->GetView()), b);

  top->GetView()->SetMarkingEnabled(true);
  top->GetView()->SetPreferredChild(plain);
  top->GetView()->MarkPreferredChain();
  plain->SetPreferredChild(a);
  top->GetView()->MarkPreferredChain();
  EXPECT_EQ(TakeLog(), "b.marked b.unmarked a.marked");

  plain->SetVisible(false);
  EXPECT_EQ(CView::FindNextFocusable(top->GetView()), nullptr);
}

}  // namespace
}  // namespace gui
