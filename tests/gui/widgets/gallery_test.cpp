#include "tests/gui/widgets/gallery.h"

#include "gui/core/text.h"
#include "gui/widgets/theme.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/random_user.h"

namespace test {
namespace {

using namespace gui;

class Gallery : public GuiFixture {
 protected:
  /// Shows each page of the gallery in turn, and calls `visit` with its name. The page of effects
  /// blurs the whole screen at every change, which is too slow for long runs of input.
  void Tour(const std::function<void(const std::string&)>& visit, bool with_effects = true) {
    std::span<const Specimen> specimens = Specimens();
    for (int sheet = 1; !specimens.empty(); ++sheet) {
      CControl* page = ShowLooks(Desktop(), specimens);
      visit("looks_" + std::to_string(sheet));
      Remove(page);
    }
    CControl* page = ShowContainers(Desktop());
    CInputManager::Instance().FocusFirst();
    Press(SCAN_DOWN);
    visit("containers");
    Remove(page);
    page = ShowControls(Desktop());
    Settle();
    visit("controls");
    Remove(page);
    if (!with_effects) return;
    page = ShowEffects(Desktop());
    Settle();
    visit("effects");
    Remove(page);
  }

  static void Remove(CControl* page) {
    const WeakRef<CView> view = page->GetView();
    view->RemoveFromParent();
    Settle();
    EXPECT_FALSE(view) << "something still holds the page";
  }
};

TEST_F(Gallery, IsDrawnInTheThemesColours) {
  Tour([](const std::string& name) {
    SaveScreenshot("gallery_" + name);
    EXPECT_EQ(ColorAt(4, 4), theme::kGround) << name;
    EXPECT_EQ(ColorAt(28, 700), theme::kPanel) << name;
  });
}

/// The first text in the tree below `view` that starts with `start`.
CText* FindText(CView* view, std::u16string_view start) {
  CWidget* owner = view->GetOwner();
  if (owner && owner->IsKindOf(CText::kClassName)) {
    auto* text = static_cast<CText*>(owner);
    if (text->GetText().starts_with(start)) return text;
  }
  for (CView* child = view->GetFirstChild(); child; child = child->GetNextSibling()) {
    if (CText* found = FindText(child, start)) return found;
  }
  return nullptr;
}

TEST_F(Gallery, TheEffectsMoveAndTheCacheIsMadeOnlyWhenItChanges) {
  constexpr Point kTrackStart = {855, 508};
  constexpr Point kTrackEnd = {975, 508};
  CControl* page = ShowEffects(Desktop());
  Settle();
  const CText* watch = FindText(page->GetView(), u"Cache made");
  ASSERT_TRUE(watch);
  EXPECT_EQ(ColorAt(kTrackStart.x, kTrackStart.y), theme::kAccent);
  // An orange stripe is blurred where the frosted dialog covers it, and sharp above and below.
  constexpr Color kStripe = 0xFFF5A623;
  EXPECT_EQ(ColorAt(112, 148), kStripe);
  EXPECT_NE(ColorAt(112, 308), kStripe);
  EXPECT_EQ(ColorAt(112, 348), kStripe);

  // The picture spins and the block swings all the while; only the seconds change the cache.
  RunFor(1250);
  SaveScreenshot("gallery_effects_swung_out");
  EXPECT_EQ(ColorAt(kTrackEnd.x, kTrackEnd.y), theme::kAccent);
  RunFor(1200);
  SaveScreenshot("gallery_effects_swung_back");
  EXPECT_EQ(ColorAt(kTrackStart.x, kTrackStart.y), theme::kAccent);
  EXPECT_EQ(watch->GetText(), u"Cache made 3 times");
  Remove(page);
}

// The sanitizers are the judges.
TEST_F(Gallery, SurvivesALongRunOfRandomInput) {
  RandomUser user;
  Tour(
      [&](const std::string& name) {
        for (int action = 0; action < 1000; ++action) user.Act();
        SaveScreenshot("gallery_" + name + "_after_random_input");
      },
      false);
}

}  // namespace
}  // namespace test
