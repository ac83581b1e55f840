// A driver adds, replaces and removes its forms while a person is looking at them.

#include <gtest/gtest.h>

#include "gui/widgets/containers/vertical_list.h"
#include "gui/widgets/control.h"
#include "sandbox/run.h"
#include "tests/support/form_driver.h"
#include "tests/support/setup_fixture.h"
#include "uefi/handle.h"
#include "uefi/protocol/form_browser2.h"

namespace {

using test::Settings;

class ChangingForms : public test::SetupFixture {
 protected:
  static constexpr char16_t kFormSet[] = u"Test forms";

  /// A top page and a sub-page. `extra` is the prompt of a further first row on each.
  void Publish(uint16_t extra = 0) {
    // The ids are fixed by hand, so a row keeps its id when the extra row pushes it down. An
    // `extra` of 0 means no such row. The two forms edit different stores for the mode, but the
    // speed lives in the buffer.
    driver.Publish([&](auto& forms) {
      forms.Form(1, title, [&] {
        if (extra) forms.CheckBox(driver.buffer[&Settings::enabled], extra).Id(1);
        forms.Numeric(driver.buffer[&Settings::mode], mode).Id(2);
        forms.Link(2, link).Id(3);
      });
      forms.Form(2, title, [&] {
        if (extra) forms.CheckBox(driver.efi[&Settings::enabled], extra).Id(4);
        forms.Numeric(driver.efi[&Settings::mode], mode).Id(5);
        forms.Numeric(driver.buffer[&Settings::speed], speed).Id(6);
      });
    });
    // Publish also runs before setup is entered, when there is no page to settle.
    if (IsInSetup()) Settle();
  }

  void Remove() {
    driver.Remove();
    Settle();
  }

  void OpenTheList() {
    EnterSetup();
    OpenTab(u"Advanced");
  }

  void OpenTheSubPage() {
    Publish();
    OpenTheList();
    Open(kFormSet);
    Open(u"Link");
  }

  void SendForm() {
    ConnectConsoles();
    // SendForm returns when the user leaves the browser, so it runs inside the sandbox while the
    // test goes on pressing keys.
    sandbox::Start([this] {
      auto* browser = uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>();
      const EFI_HII_HANDLE handle = driver.hii_handle();
      browser->SendForm(browser, &handle, 1, nullptr, 0, nullptr, nullptr);
    });
    ASSERT_TRUE(sandbox::RunUntil(IsInSetup));
    Settle();
  }

  // The focused text is the prompt, then a bar and the value, as in "Link speed|100", hence the
  // prefix. "Link" therefore matches "Link speed" too.
  static bool IsOn(std::u16string_view prompt) { return Focused().starts_with(prompt); }

  // Must stay above the string ids: members are initialized in the order of declaration, and the
  // initializers below call the driver.
  test::FormDriver driver;
  const uint16_t title = driver.AddString(u"Card");
  const uint16_t link = driver.AddString(u"Link");
  const uint16_t mode = driver.AddString(u"Duplex");
  const uint16_t speed = driver.AddString(u"Link speed");
  const uint16_t wake = driver.AddString(u"Wake the card");
  const uint16_t sleep = driver.AddString(u"Let the card sleep");
};

TEST_F(ChangingForms, TheListFollowsAFormSetThatComesChangesAndGoes) {
  driver.help = driver.AddString(u"Sets the card up.");
  OpenTheList();
  // Taken before the form set exists, to show after its removal that no row was left behind.
  const size_t texts_without = Texts().size();
  Publish();
  GoTo(kFormSet);
  EXPECT_TRUE(Shows(u"Sets the card up."));

  Publish(wake);
  Open(kFormSet);
  EXPECT_TRUE(Shows(u"Wake the card"));
  Press(SCAN_ESC);

  Remove();
  EXPECT_FALSE(Shows(kFormSet));
  EXPECT_NE(Focused(), u"");
  EXPECT_LE(Texts().size(), texts_without + 1) << "only the help line may differ";
}

TEST_F(ChangingForms, TheListTakesTheHelpThatTheSubclassNames) {
  driver.help = driver.AddString(u"Sets the card up.");
  // Both help texts are set, and the one from the subclass must win.
  driver.subclass = driver.AddString(u"Named by the subclass.");
  Publish();
  OpenTheList();
  GoTo(kFormSet);
  EXPECT_TRUE(Shows(u"Named by the subclass."));
  EXPECT_FALSE(Shows(u"Sets the card up."));
}

TEST_F(ChangingForms, AReplacedPageKeepsItsEditsItsFocusAndItsWayBack) {
  OpenTheSubPage();
  Enter(u"Link speed", u"100");
  GoTo(u"Link speed");

  // The new row goes in above the focused one, so focus has to follow the row and not its place.
  // The unsaved 100 must survive as well.
  Publish(wake);
  EXPECT_TRUE(Shows(u"Wake the card"));
  EXPECT_EQ(Focused(), u"Link speed|100");

  Publish(sleep);
  EXPECT_TRUE(Shows(u"Let the card sleep"));
  EXPECT_FALSE(Shows(u"Wake the card"));
  EXPECT_EQ(Focused(), u"Link speed|100");

  Press(SCAN_ESC);
  // The page beneath was replaced while it was out of sight, so going back must show its newest
  // rows, with focus on the link that led away.
  EXPECT_TRUE(Shows(u"Let the card sleep"));
  EXPECT_EQ(Focused(), u"Link");
  Press(SCAN_ESC);
  EXPECT_EQ(Focused(), kFormSet);
}

TEST_F(ChangingForms, BackFromAPagePublishedAnewTheOpenedRowIsFocusedInSight) {
  // A top page longer than the screen, with the link at its end.
  const auto publish = [&](uint16_t extra) {
    driver.Publish([&](auto& forms) {
      forms.Form(1, title, [&] {
        // Ids 10 to 29 keep clear of the 3, 4 and 6 used by the other rows.
        for (uint16_t row = 0; row < 20; ++row)
          forms.Numeric(driver.buffer[&Settings::mode], mode).Id(10 + row);
        forms.Link(2, link).Id(3);
      });
      forms.Form(2, title, [&] {
        if (extra) forms.CheckBox(driver.efi[&Settings::enabled], extra).Id(4);
        forms.Numeric(driver.buffer[&Settings::speed], speed).Id(6);
      });
    });
    if (IsInSetup()) Settle();
  };
  publish(0);
  OpenTheList();
  Open(kFormSet);
  Open(u"Link");
  publish(wake);
  ASSERT_TRUE(Shows(u"Wake the card"));
  Press(SCAN_ESC);
  Settle();
  EXPECT_EQ(Focused(), u"Link");
  // The focused text says nothing about where the row lies, so its view is compared with the list
  // that holds it. The climb stops at the nearest vertical list, or at null if there is none.
  const gui::CView* row = gui::CControl::NavigateFocus(gui::FocusTarget::Focused);
  ASSERT_TRUE(row);
  const gui::CView* list = row->GetParent();
  while (list && !gui::OwnerAs<gui::CVerticalListContainer>(list)) list = list->GetParent();
  ASSERT_TRUE(list);
  SaveScreenshot("back_from_a_page_published_anew");
  EXPECT_TRUE(list->GetRect().Contains(row->GetRect()))
      << row->GetRect().top << " outside " << list->GetRect().top << "-" << list->GetRect().bottom;
}

TEST_F(ChangingForms, ARemovedPageGivesWayToTheList) {
  OpenTheSubPage();
  // The open sub-page and the page it came from vanish together, so the way back has to skip both
  // and end at the list.
  Remove();
  EXPECT_FALSE(Shows(u"Link speed"));
  EXPECT_FALSE(Shows(kFormSet));

  Publish();
  Open(kFormSet);
  EXPECT_TRUE(Shows(u"Duplex"));
}

TEST_F(ChangingForms, ADialogKeepsTheKeyboardWhileThePageBeneathItChanges) {
  OpenTheSubPage();
  GoTo(u"Link speed");
  Press(SCAN_F5);
  ASSERT_TRUE(Shows(u"Load Optimized Defaults"));
  const std::u16string button = Focused();

  Publish(wake);
  EXPECT_EQ(Focused(), button);
  // Going round with Tab must not leak into the page beneath, whose rows were just rebuilt.
  for (int i = 0; i < 4; ++i) {
    Press(u'\t');
    EXPECT_FALSE(IsOn(u"Duplex") || IsOn(u"Link") || IsOn(u"Wake"));
  }
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Wake the card"));
  // Once the dialog closes, focus returns to the row that had it, with its value of 0 as before.
  EXPECT_EQ(Focused(), u"Link speed|0");
}

TEST_F(ChangingForms, ACallerOfSendFormKeepsItsTabAndCanBeLeftWhenItsFormsAreGone) {
  Publish();
  SendForm();
  Publish(wake);
  // For a caller of SendForm the form set is a tab of its own, not a row under Advanced.
  OpenTab(kFormSet);
  Open(u"Link");
  EXPECT_TRUE(Shows(u"Link speed"));

  Remove();
  EXPECT_FALSE(Shows(u"Link speed"));
  // With the forms gone, Esc must still offer the way out, or the caller would stay stuck in
  // SendForm.
  Press(SCAN_ESC);
  EXPECT_TRUE(Shows(u"Exit Without Saving"));
}

}  // namespace
