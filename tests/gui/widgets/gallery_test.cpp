#include "tests/gui/widgets/gallery.h"

#include "gui/core/focus.h"
#include "gui/widgets/theme.h"
#include "tests/support/gui_fixture.h"
#include "tests/support/random_user.h"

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
};

TEST_F(Gallery, IsDrawnInTheThemesColours) {
  Tour([](const std::string& name) {
    SaveScreenshot("gallery_" + name);
    EXPECT_EQ(ColorAt(4, 4), theme::kGround) << name;
    EXPECT_EQ(ColorAt(28, 700), theme::kPanel) << name;
  });
}

// The sanitizers are the judges.
TEST_F(Gallery, SurvivesALongRunOfRandomInput) {
  RandomUser user;
  Tour([&](const std::string& name) {
    for (int action = 0; action < 1000; ++action) user.Act();
    SaveScreenshot("gallery_" + name + "_after_random_input");
  });
}

}  // namespace
}  // namespace test
