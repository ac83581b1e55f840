#include "tests/gui/widgets/gallery.h"

#include <random>

#include "gui/core/focus.h"
#include "gui/widgets/theme.h"
#include "tests/support/gui_fixture.h"

namespace test {
namespace {

using namespace gui;

class Gallery : public GuiFixture {
 protected:
  /// Shows each page of the gallery in turn, and calls `visit` with its name.
  void Tour(const std::function<void(const std::string&)>& visit) {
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
  }

  static void Remove(CControl* page) {
    const WeakRef<CView> view = page->GetView();
    view->RemoveFromParent();
    Settle();
    EXPECT_FALSE(view) << "something still holds the page";
  }

  void ActAtRandom() {
    constexpr uint16_t kScanCodes[] = {SCAN_UP,        SCAN_DOWN, SCAN_LEFT,  SCAN_RIGHT,
                                       SCAN_PAGE_UP,   SCAN_HOME, SCAN_END,   SCAN_ESC,
                                       SCAN_PAGE_DOWN, SCAN_F4,   SCAN_DELETE};
    constexpr std::u16string_view kCharacters = u"\r\r\t\b+- 019aF";

    switch (Below(10)) {
      case 0:
      case 1:
      case 2: return Press(kScanCodes[Below(std::size(kScanCodes))]);
      case 3: return Press(kCharacters[Below(kCharacters.size())]);
      case 4: return PointAt(Anywhere(), Below(8) ? Button::None : Button::Third);
      case 5:
      case 6: return Click(Anywhere());
      case 7: return Drag(Anywhere(), Anywhere(), 1 + Below(6));
      case 8: return TurnWheel(Below(2) ? 2 : -2);
      default: return RunFor(Below(120));
    }
  }

  int Below(size_t limit) { return static_cast<int>(random_() % limit); }
  Point Anywhere() { return {Below(1024), Below(768)}; }

  std::mt19937 random_{static_cast<unsigned>(GTEST_FLAG_GET(random_seed))};
};

TEST_F(Gallery, IsDrawnInTheThemesColours) {
  Tour([](const std::string& name) {
    SaveScreenshot("gallery_" + name);
    EXPECT_EQ(ColorAt(4, 4), theme::kGround) << name;
    EXPECT_EQ(ColorAt(28, 700), theme::kPanel) << name;
  });
}

// The sanitizers are the judges. --gtest_random_seed=N gives another run.
TEST_F(Gallery, SurvivesALongRunOfRandomInput) {
  Tour([this](const std::string& name) {
    for (int action = 0; action < 1000; ++action) ActAtRandom();
    SaveScreenshot("gallery_" + name + "_after_random_input");
  });
}

}  // namespace
}  // namespace test
