/*
 * Checks the tree of views: lifetime and ownership, sibling order, geometry, layout, caching, hit
 * testing, listeners, marks and focus. The tests build small trees under the desktop from AddView
 * and Probe and compare them with rectangles worked out by hand. Geometry changes take effect at
 * once and are read back directly, while drawing and listeners wait for a pass of the loop, so
 * those checks call Settle first. Whether a test holds a Ref, a WeakRef or a bare pointer matters
 * throughout, since a held reference puts off the end of a view or widget.
 */
#include <algorithm>
#include <functional>
#include <string>

#include "gui/core/canvas.h"
#include "gui/core/screen.h"
#include "tests/gui/core/probe.h"
#include "tests/support/gui_fixture.h"

namespace gui {
namespace {

using View = test::GuiFixture;

constexpr Color kRed = 0xFFFF0000;
constexpr Color kBlue = 0xFF0000FF;

// Stacks the visible children from the top without gaps. A hidden child takes up no room and keeps
// its old position until it shows again.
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
  // The reference is dropped at once, so the desktop alone keeps this view, and the pointer must
  // not be used after the removal below.
  CView* parent = AddView(Desktop(), {}).get();
  Ref<Probe> held = Make<Probe>(parent, "held");
  const WeakRef<Probe> loose = Make<Probe>(parent, "loose");
  const WeakRef<CView> inner = AddView(held->GetView(), {});
  ASSERT_TRUE(loose);

  // This ends the parent and with it the loose probe, which nothing else holds. The held one
  // survives with its view, now without a parent, and with the inner view below that.
  parent->RemoveFromParent();
  EXPECT_FALSE(loose);
  EXPECT_EQ(held->GetView()->GetParent(), nullptr);
  EXPECT_TRUE(inner);
  // The last reference to the widget takes its view along, and that view takes the inner one.
  held = nullptr;
  EXPECT_FALSE(inner);
}

/// A widget that can be moved to another view, and says when it ends.
class Mover : public CWidget {
 public:
  // The flag is written by the destructor, so it has to outlive the widget; the tests declare it
  // before everything else.
  Mover(CView* parent, bool* ended) : CWidget(parent), ended_(ended) {}
  ~Mover() override { *ended_ = true; }
  using CWidget::SetView;

 private:
  bool* ended_;
};

TEST_F(View, AWidgetMovesToAViewWithoutOwnerAndEndsWithIt) {
  bool ended = false;
  Mover* mover = Make<Mover>(Desktop(), &ended).get();
  CView* first = mover->GetView();
  Ref<CView> plain = AddView(Desktop(), {});
  const Ref<CView> owned = Make<Probe>(Desktop(), "owned")->GetView();

  // The cases run in turn on the same widget. A view that already has a widget refuses the mover,
  // which stays where it is; its own view changes nothing; the view without an owner takes it
  // over.
  const struct {
    CView* view;
    CView* result;
  } cases[] = {{owned, first}, {first, first}, {plain, plain}};
  for (const auto& [view, result] : cases) {
    mover->SetView(view);
    EXPECT_EQ(mover->GetView(), result);
    EXPECT_EQ(result->GetOwner(), mover);
  }
  EXPECT_EQ(first->GetOwner(), nullptr);
  EXPECT_NE(owned->GetOwner(), mover);

  // The view left behind can end without taking the widget with it. From here on the widget
  // depends on the plain view, which the tree and the local reference both hold.
  first->RemoveFromParent();
  EXPECT_FALSE(ended);
  plain->RemoveFromParent();
  EXPECT_FALSE(ended) << "still held";
  const WeakRef<CView> gone = plain.get();
  plain = nullptr;
  EXPECT_FALSE(gone);
  EXPECT_TRUE(ended);
}

TEST_F(View, OnlyTheWidgetOfAViewBecomesItsOwner) {
  bool ended = false;
  Mover* mover = Make<Mover>(Desktop(), &ended).get();
  CView* view = mover->GetView();
  const Ref<CView> plain = AddView(Desktop(), {});
  Probe* other = Make<Probe>(Desktop(), "other").get();

  // A view accepts as its owner only the widget whose view it is, and does not give it up while
  // that still holds. Clearing a view that has no owner is accepted and changes nothing.
  const struct {
    CView* view;
    CWidget* owner;
    bool accepted;
    CWidget* result;
  } cases[] = {
      {view, mover, true, mover},      {view, other, false, mover},
      {view, nullptr, false, mover},   {plain, mover, false, nullptr},
      {plain, nullptr, true, nullptr},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.view->SetOwner(c.owner), c.accepted);
    EXPECT_EQ(c.view->GetOwner(), c.result);
  }
  EXPECT_EQ(other->GetView()->GetOwner(), other);

  // Once the widget has moved on, its former view lets go of it, and only then.
  mover->SetView(plain);
  EXPECT_EQ(view->GetOwner(), nullptr);
  EXPECT_EQ(plain->GetOwner(), mover);
  // The mover's view is the plain one by now, so its former view refuses it like any other widget.
  EXPECT_FALSE(view->SetOwner(mover));
  plain->RemoveFromParent();
  EXPECT_FALSE(ended);
}

TEST_F(View, SiblingAndChildLinksMoveViewsWithinTheirList) {
  const auto parent = AddView(Desktop(), {});
  const auto stranger = AddView(Desktop(), {});
  Ref<CView> v[4];
  for (Ref<CView>& view : v) view = AddView(parent, {});
  const auto name = [&](CView* child) {
    // The letter is the position in v, so "abcd" is the order in which the views were made. A view
    // that is not in v would show as 'e'.
    return static_cast<char>('a' + (std::find(std::begin(v), std::end(v), child) - v));
  };
  // Read both ways, so that a link left behind shows.
  const auto order = [&] {
    std::string names;
    for (CView* child = parent->GetFirstChild(); child; child = child->GetNextSibling()) {
      names += name(child);
    }
    std::string backwards;
    for (CView* child = parent->GetLastChild(); child; child = child->GetPrevSibling()) {
      backwards.insert(backwards.begin(), name(child));
    }
    EXPECT_EQ(backwards, names);
    return names;
  };
  // Each case starts from the order that the one before it left. SetNextSibling puts a view
  // directly before its argument, and null puts it at the end; SetPrevSibling mirrors this. A view
  // from another list, the view itself, or null for a last child is refused and leaves the order
  // alone. The last two cases move the parent and the stranger within the desktop, which must not
  // touch the children.
  const struct {
    std::function<bool()> change;
    bool accepted;
    const char* order;
  } cases[] = {
      {[&] { return v[3]->SetNextSibling(v[0]); }, true, "dabc"},
      {[&] { return v[3]->SetNextSibling(nullptr); }, true, "abcd"},
      {[&] { return v[0]->SetPrevSibling(v[2]); }, true, "bcad"},
      {[&] { return v[0]->SetPrevSibling(nullptr); }, true, "abcd"},
      {[&] { return v[1]->SetPrevSibling(v[0]); }, true, "abcd"},
      {[&] { return parent->SetFirstChild(v[2]); }, true, "cabd"},
      {[&] { return parent->SetLastChild(v[2]); }, true, "abdc"},
      {[&] { return v[0]->SetNextSibling(stranger); }, false, "abdc"},
      {[&] { return v[0]->SetPrevSibling(v[0]); }, false, "abdc"},
      {[&] { return parent->SetFirstChild(stranger); }, false, "abdc"},
      {[&] { return parent->SetLastChild(nullptr); }, false, "abdc"},
      {[&] { return parent->SetNextSibling(nullptr); }, true, "abdc"},
      {[&] { return stranger->SetNextSibling(nullptr); }, true, "abdc"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.change(), c.accepted) << c.order;
    EXPECT_EQ(order(), c.order);
  }
  // The parent went to the end first and the stranger after it.
  EXPECT_EQ(Desktop()->GetLastChild(), stranger.get());
  const auto orphan = AddView(nullptr, {});
  // Null normally means an end of the list, but a view without a parent has no list to move in.
  EXPECT_FALSE(orphan->SetNextSibling(nullptr));
  EXPECT_FALSE(orphan->SetPrevSibling(nullptr));
}

TEST_F(View, ClassesAreToldApartByTheAddressOfTheirName) {
  // A named array has an address of its own, different from that of a literal with the same
  // letters, which the last check relies on.
  static constexpr char kName[] = "CList";
  const auto widget = Make<Probe>(Desktop(), "w");
  EXPECT_EQ(widget->GetClassInfo(), nullptr);
  // A widget without class information does not match null either, although the two pointers are
  // equal.
  EXPECT_FALSE(widget->IsKindOf(nullptr));
  widget->SetClassInfo(kName);
  EXPECT_EQ(widget->GetClassInfo(), kName);
  EXPECT_TRUE(widget->IsKindOf(kName));
  EXPECT_FALSE(widget->IsKindOf("CList"));
}

TEST_F(View, DescendantsFollowTheirParent) {
  const auto parent = AddView(Desktop(), {100, 100, 300, 300});
  const auto child = AddView(parent, {0, -40, 200, 400});
  const auto grandchild = AddView(child, {5, 50, 15, 60});
  parent->SetX(110);
  // Frames add up along the parents: 110 + 0 + 5 = 115 across and 100 - 40 + 50 = 110 down.
  EXPECT_EQ(grandchild->GetRect(), (Rect{115, 110, 125, 120}));
  child->RemoveFromParent();
  // Without a parent the child's own frame is the start: -40 + 50 = 10.
  EXPECT_EQ(grandchild->GetRect(), (Rect{5, 10, 15, 20}));
  // The child is the grandchild's parent, so taking it in would close a ring. The call is refused,
  // and the child stays without a parent.
  grandchild->AddChild(child);
  EXPECT_EQ(child->GetParent(), nullptr);
}

TEST_F(View, ChildrenFollowTheirOrigin) {
  const auto parent = AddView(Desktop(), {100, 100, 300, 300});
  const auto content = AddView(parent, {0, -40, 200, 400});
  // Children of the parent are now placed relative to the content view, unless they keep their own
  // origin. With the content at -40, the same frame at 50 ends up at 110 when scrolled and at 150
  // when pinned.
  parent->SetContentView(content);
  const auto scrolled = AddView(parent, {5, 50, 15, 60});
  const auto pinned = AddView(nullptr, {5, 50, 15, 60});
  pinned->SetOwnOrigin(true);
  parent->AddChild(pinned);
  parent->SetX(110);
  EXPECT_EQ(scrolled->GetRect(), (Rect{115, 110, 125, 120}));
  EXPECT_EQ(pinned->GetRect(), (Rect{115, 150, 125, 160}));
}

TEST_F(View, AlignmentFollowsTheParentsSize) {
  const auto parent = AddView(Desktop(), {0, 0, 100, 100});
  const auto child = AddView(parent, {0, 0, 21, 10});
  child->SetVMargin(4);
  child->SetHAlign(Align::Center);
  child->SetVAlign(Align::End);
  parent->SetSize(200, 50);
  // Centred across: (200 - 21) / 2 = 89.5, which becomes 89. At the lower end: 50 - 10 - 4 = 36,
  // with the margin kept free below.
  EXPECT_EQ(child->GetFrame(), Rect::FromSize(89, 36, 21, 10));
  child->SetVAlign(Align::Start);
  EXPECT_EQ(child->GetY(), 4);
}

TEST_F(View, LayoutAndAutoSizeFollowTheVisibleChildren) {
  const auto list = AddView(Desktop(), {});
  list->SetAutoSize(true);
  list->SetExtraWidth1(4);
  list->SetExtraWidth2(6);
  list->SetLayout(Make<Column>());
  const auto first = AddView(list, {10, 0, 30, 15});
  const auto second = AddView(list, {0, 0, 5, 20});
  // The width is the furthest right edge, 30, plus the extra 4 and 6; the height is 15 + 20. Once
  // the first child is hidden, the second leaves 5 + 10 = 15 and 20.
  EXPECT_EQ(list->GetBounds(), (Rect{0, 0, 40, 35}));
  first->SetVisible(false);
  EXPECT_EQ(list->GetBounds(), (Rect{0, 0, 15, 20}));
  first->SetVisible(true);
  EXPECT_EQ(second->GetY(), 15);
  first->RemoveFromParent();
  EXPECT_EQ(second->GetY(), 0);
}

TEST_F(View, ABatchLaysTheChildrenOutOnceWhenItsLastHoldEnds) {
  // Counts the runs of the layout, to tell one run for the whole batch from one for each row.
  class CountedColumn : public Column {
   public:
    void Arrange(CView& view) override {
      ++runs;
      Column::Arrange(view);
    }
    int runs = 0;
  };
  const auto list = AddView(Desktop(), {});
  list->SetAutoHeight(true);
  const auto layout = Make<CountedColumn>();
  list->SetLayout(layout);
  int laid_out = 0;
  list->AddListener(Make<CViewListener>([&] { ++laid_out; }), ViewChange::LaidOut);
  // Setting up the list causes runs and a report of its own. They are let through here and the
  // counters cleared, so that the numbers below belong to the batch.
  Settle();
  laid_out = 0;
  layout->runs = 0;

  std::vector<Ref<CView>> rows;
  {
    const CView::LayoutBatch outer(list);
    {
      const CView::LayoutBatch inner(list);
      for (int row = 0; row < 3; ++row) rows.push_back(AddView(list, {}));
      for (const Ref<CView>& row : rows) row->SetHeight(10);
    }
    // Held back: nothing has moved and the list has not grown.
    EXPECT_EQ(layout->runs, 0);
    // The inner hold has ended by now, and the outer one alone has to keep the layout back.
    EXPECT_EQ(rows[2]->GetY(), 0);
    EXPECT_EQ(list->GetHeight(), 0);
  }
  EXPECT_EQ(rows[1]->GetY(), 10);
  EXPECT_EQ(rows[2]->GetY(), 20);
  EXPECT_EQ(list->GetHeight(), 30);
  // However many rows: the run, one that finds it settled, and one for the list's new height.
  EXPECT_EQ(layout->runs, 3);
  Settle();
  // The listener waits for the pass and then runs once, although the layout ran three times.
  EXPECT_EQ(laid_out, 1);

  // Without a batch, each row moves those below it at once.
  rows[0]->SetHeight(20);
  // 20 for the first row and 10 for the second put the third at 30, and its own 10 makes the
  // height 40.
  EXPECT_EQ(rows[2]->GetY(), 30);
  EXPECT_EQ(list->GetHeight(), 40);
}

TEST_F(View, AResizedViewMovesBackInsideItsClippingAncestor) {
  const auto clip = AddView(Desktop(), {100, 100, 200, 200});
  const auto inner = AddView(clip, {0, 0, 100, 100});
  clip->SetClipChildren(true);
  EXPECT_EQ(inner->FindClipAncestor(), clip.get());
  EXPECT_EQ(clip->FindClipAncestor(), CScreen::Instance().GetMainView());
  // The clip is 100 by 100. In the first case a width of 50 from x = 80 would reach 130, so x goes
  // back to 50, and y = -5 comes up to 0. In the second, 95 + 10 passes the lower edge and y
  // becomes 90. The third fits and stays.
  const struct {
    Rect frame;
    Point size;
    Rect kept;
  } cases[] = {
      {{80, -5, 90, 5}, {50, 10}, Rect::FromSize(50, 0, 50, 10)},
      {{-20, 95, -10, 105}, {10, 10}, Rect::FromSize(0, 90, 10, 10)},
      {{10, 10, 20, 20}, {30, 30}, Rect::FromSize(10, 10, 30, 30)},
  };
  for (const auto& [frame, size, kept] : cases) {
    const auto view = AddView(inner, frame);
    view->SetKeepInside(true);
    view->SetSize(size.x, size.y);
    EXPECT_EQ(view->GetFrame(), kept);
    view->RemoveFromParent();
  }
}

TEST_F(View, ChildrenOfAScrolledPlaneFollowItUnlessTheyKeepTheirOwnOrigin) {
  const auto pane = AddView(Desktop(), {100, 100, 300, 300});
  const auto plane = AddView(pane, {0, -40, 200, 400});
  pane->SetContentView(plane);
  // Down the screen, the plane gives 100 - 40 + 50 = 110 and the pane itself 100 + 50 = 150. The
  // parent is the pane in both cases; only the origin differs.
  const struct {
    bool own_origin;
    CView* origin;
    Rect rect;
  } cases[] = {{false, plane, {105, 110, 115, 120}}, {true, pane, {105, 150, 115, 160}}};
  for (const auto& [own_origin, origin, rect] : cases) {
    const auto view = AddView(nullptr, {5, 50, 15, 60});
    view->SetOwnOrigin(own_origin);
    view->SetParent(pane);
    EXPECT_EQ(view->GetParent(), pane.get());
    EXPECT_EQ(view->GetOriginView(), origin);
    EXPECT_EQ(view->GetRect(), rect);
    // RelativeY measures from the pane on the screen, so the plane's offset is part of the result.
    EXPECT_EQ(pane->RelativeY(view), rect.top - 100);
    // Leaving the parent also drops the origin, and the frame counts as it stands. The local
    // reference keeps the view alive meanwhile.
    view->SetParent(nullptr);
    EXPECT_EQ(view->GetOriginView(), nullptr);
    EXPECT_EQ(view->GetRect(), (Rect{5, 50, 15, 60}));
  }
}

TEST_F(View, AViewPlacedByAnotherFollowsItAndIsRedrawnWithIt) {
  const auto anchor = AddView(Desktop(), {300, 200, 310, 210});
  const auto follower = AddView(Desktop(), {5, 5, 15, 15}, kWhite);
  follower->SetOriginView(anchor);
  EXPECT_EQ(follower->GetAbsX(), 305);
  EXPECT_EQ(anchor->RelativeX(follower), 5);
  // A view never ends up relative to itself.
  anchor->SetOriginView(follower);
  // Following its own follower would close a ring, so the anchor goes back to its parent as the
  // origin.
  EXPECT_EQ(anchor->GetOriginView(), Desktop());
  Settle();
  anchor->SetPosition(600, 400);
  Settle();
  // The follower's frame has not changed, but its place on the screen is now 605 to 615 by 405 to
  // 415. The check after this one shows that its old place was redrawn as well.
  EXPECT_EQ(ColorAt(610, 410), kWhite);
  EXPECT_EQ(ColorAt(310, 210), kBlack);
}

TEST_F(View, FindsViewsByIdAndMultipliesAlphas) {
  const auto root = AddView(Desktop(), {});
  const auto child = AddView(root, {});
  const auto grandchild = AddView(child, {});
  const auto later = AddView(root, {});
  grandchild->SetId(7);
  later->SetId(7);
  child->SetId(3);
  // The search starts with the view itself, whose id was never set.
  EXPECT_EQ(root->FindById(0), root.get());
  // Both views have the id 7. The search goes down into the first child before it turns to the
  // later sibling.
  EXPECT_EQ(root->FindById(7), grandchild.get());
  EXPECT_EQ(later->FindById(3), nullptr);

  // The alphas multiply as fractions of 255: 128 * 128 / 255 is about 64. The wanted value is the
  // same wherever the opaque view stands, and a single 0 hides everything.
  const struct {
    uint8_t root, child, grandchild;
    uint8_t effective;
  } cases[] = {{255, 255, 255, 255}, {255, 128, 128, 64}, {128, 128, 255, 64}, {10, 255, 0, 0}};
  for (const auto& [root_alpha, child_alpha, grandchild_alpha, effective] : cases) {
    root->SetAlpha(root_alpha);
    child->SetAlpha(child_alpha);
    grandchild->SetAlpha(grandchild_alpha);
    EXPECT_EQ(grandchild->GetEffectiveAlpha(), effective);
  }
}

TEST_F(View, EveryPropertyReadsBackWhatWasSet) {
  const auto view = AddView(Desktop(), {0, 0, 10, 10});
  const auto other = AddView(Desktop(), {});
  const ColorMatrix matrix = {1, 2, 3};
  // The settings pile up on one view and are never taken back, so a case must not depend on the
  // defaults of those before it. "attachment" sets nothing and just checks that there is none.
  const struct {
    const char* name;
    std::function<void()> set;
    std::function<bool()> reads_back;
  } cases[] = {
      {"pivot",
       [&] {
         view->SetPivot({3, 4});
       },
       [&] {
         return view->GetPivot() == Point{3, 4};
       }},
      {"cache subtree", [&] { view->SetCacheSubtree(true); },
       [&] { return view->CachesSubtree(); }},
      {"forward keys", [&] { view->SetForwardKeys(true); }, [&] { return view->ForwardsKeys(); }},
      {"alignment", [&] { view->SetHAlign(Align::End), view->SetVAlign(Align::Center); },
       [&] { return view->GetHAlign() == Align::End && view->GetVAlign() == Align::Center; }},
      {"own origin", [&] { view->SetOwnOrigin(true); }, [&] { return view->HasOwnOrigin(); }},
      {"content view", [&] { view->SetContentView(other); },
       [&] { return view->GetContentView() == other.get(); }},
      {"outset", [&] { view->SetOutset(true), view->SetOutsetSize(6); },
       [&] { return view->HasOutset() && view->GetOutsetSize() == 6; }},
      {"glow style", [&] { view->SetGlowStyle(BlurStyle::Outer); },
       [&] { return view->GetGlowStyle() == BlurStyle::Outer; }},
      {"paint value", [&] { view->SetPaintValue(0.5f); },
       [&] { return view->GetPaintValue() == 0.5f && view->NeedsRepaint(); }},
      {"accepts pointer", [&] { view->SetAcceptsPointer(true); },
       [&] { return view->AcceptsPointer(); }},
      {"frosted", [&] { view->SetFrosted(true); }, [&] { return view->IsFrosted(); }},
      {"attachment", [] {}, [&] { return view->GetAttachment() == nullptr; }},
      {"always repaint", [&] { view->SetAlwaysRepaint(true); },
       [&] { return view->AlwaysRepaints(); }},
      {"opaque", [&] { view->SetOpaque(true); }, [&] { return view->IsOpaque(); }},
      {"surface hints", [&] { view->SetOwnSurface(true), view->SetCompositeFlag(true); },
       [&] { return view->HasOwnSurface() && view->GetCompositeFlag(); }},
      {"extra widths", [&] { view->SetExtraWidth1(4), view->SetExtraWidth2(6); },
       [&] { return view->GetExtraWidth1() == 4 && view->GetExtraWidth2() == 6; }},
      {"keep inside", [&] { view->SetKeepInside(true); }, [&] { return view->KeepsInside(); }},
      {"colour matrix", [&] { view->SetColorMatrix(matrix), view->SetColorMatrixOn(true); },
       [&] { return view->IsColorMatrixOn() && view->GetColorMatrix() == matrix; }},
      {"scale", [&] { view->SetScale(2); },
       [&] { return view->GetScale() == 2 && view->NeedsRepaint(); }},
      {"keep contents", [&] { view->SetKeepContents(true); },
       [&] { return view->KeepsContents(); }},
      {"marking", [&] { view->SetMarkingEnabled(true), view->SetMarkedView(other); },
       [&] { return view->IsMarkingEnabled() && view->GetMarkedView() == other.get(); }},
      {"marked", [&] { view->SetMarked(true); }, [&] { return view->IsMarked(); }},
  };
  for (const auto& [name, set, reads_back] : cases) {
    // Clears the repaint that the case before asked for. Otherwise NeedsRepaint would hold in the
    // paint value and scale cases whatever the setter did.
    Settle();
    set();
    EXPECT_TRUE(reads_back()) << name;
  }
}

TEST_F(View, ACachedSubtreeIsMadeAgainOnlyWhenSomethingInItChanges) {
  const auto cached = AddView(Desktop(), {10, 10, 60, 60}, kWhite);
  const auto child = AddView(cached, {5, 5, 15, 15}, kRed);
  const auto grandchild = AddView(child, {2, 2, 4, 4}, kBlue);
  cached->SetCacheSubtree(true);
  Settle();
  ASSERT_TRUE(cached->IsCacheValid());
  const Bitmap* picture = cached->GetCacheBitmap();
  ASSERT_TRUE(picture);
  // The picture starts at the cached view's corner, so the grandchild is at 5 + 2 = 7 in it and at
  // 17 on the screen.
  EXPECT_EQ(picture->Row(7)[7], kBlue);

  // Something elsewhere on the screen leaves the cache as it is.
  AddView(Desktop(), {100, 100, 110, 110}, kRed);
  Settle();
  // The same bitmap as before means that the picture was not made again.
  EXPECT_EQ(cached->GetCacheBitmap(), picture);

  // The cases build on each other: the third looks at the child where the second put it, with its
  // left edge at 10 + 25 = 35.
  const struct {
    const char* name;
    std::function<void()> change;
    bool at_once;
    Point at;
    Pixel expected;
  } cases[] = {
      // A repaint drops the cache when it happens.
      {"repainted grandchild",
       [&] { grandchild->SetBackgroundColour(kBlack); },
       false,
       {17, 17},
       kBlack},
      {"moved child", [&] { child->SetX(25); }, true, {35, 20}, kRed},
      {"invalidated", [&] { cached->InvalidateCache(); }, true, {35, 20}, kRed},
  };
  for (const auto& [name, change, at_once, at, expected] : cases) {
    change();
    // A moved child and an invalidation drop the cache inside the call, while a new colour leaves
    // it valid until the pass that repaints the grandchild.
    EXPECT_EQ(cached->IsCacheValid(), !at_once) << name;
    Settle();
    EXPECT_TRUE(cached->IsCacheValid()) << name;
    EXPECT_EQ(ColorAt(at.x, at.y), expected) << name;
  }
}

TEST_F(View, HitTestingFindsTheTopmostViewThatAcceptsThePointer) {
  const auto parent = AddView(Desktop(), {0, 0, 50, 50});
  const auto low = AddView(parent, {0, 0, 80, 80});
  const auto high = AddView(parent, {0, 0, 20, 20});
  // No child accepts the pointer yet, so the view that was asked answers itself. With false as the
  // last argument acceptance is ignored, and the topmost child is found.
  EXPECT_EQ(parent->HitTest(5, 5), parent);
  EXPECT_EQ(parent->HitTest(5, 5, false), high);
  low->SetAcceptsPointer(true);
  high->SetAcceptsPointer(true);
  // Right edges are exclusive: x = 20 is already outside the upper child.
  EXPECT_EQ(parent->HitTest(20, 5), low);
  high->SetVisible(false);
  EXPECT_EQ(parent->HitTest(5, 5), low);
  // The point is outside the parent, which ends at 50, but inside its child. It counts until the
  // parent clips its children.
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
  // The width has changed, but the listener asked for X alone.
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
    // The count goes up after the view is gone, through the listener's own captures, so the
    // listener has to stay alive until it returns. The second one, waiting for the same change,
    // must then no longer run.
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
  // The broadcast goes from the top down, parents before children. The bubbling goes from b
  // upwards and passes the plain view, which has no widget to log it.
  EXPECT_EQ(TakeLog(), "top.command a.command b.command top.command");

  for (CView* view : {a, b}) view->SetFocusable(true), view->SetEnabled(true);
  EXPECT_EQ(CView::FindNextFocusable(top->GetView()), a);
  EXPECT_EQ(CView::FindPrevFocusable(top->GetView()), b);
  // A preferred child goes before the order of the siblings, so the search now finds b ahead of a.
  plain->SetPreferredChild(b);
  EXPECT_EQ(CView::FindNextFocusable(top->GetView()), b);

  top->GetView()->SetMarkingEnabled(true);
  top->GetView()->SetPreferredChild(plain);
  top->GetView()->MarkPreferredChain();
  plain->SetPreferredChild(a);
  top->GetView()->MarkPreferredChain();
  // The chain leads from the top through the plain view to b. When its end changes to a, the old
  // mark is taken away before the new one is set.
  EXPECT_EQ(TakeLog(), "b.marked b.unmarked a.marked");

  // Both candidates lie below this view, so hiding it leaves the search with nothing, although
  // they are still enabled and focusable.
  plain->SetVisible(false);
  EXPECT_EQ(CView::FindNextFocusable(top->GetView()), nullptr);
}

}  // namespace
}  // namespace gui
