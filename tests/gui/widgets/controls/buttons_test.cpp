#include "gui/widgets/controls/buttons/action_item.h"
#include "gui/widgets/controls/buttons/button.h"
#include "gui/widgets/controls/buttons/check_box.h"
#include "gui/widgets/controls/buttons/clock_display.h"
#include "tests/gui/widgets/controls/control_fixture.h"
#include "uefi/system_table.h"

namespace test {
namespace {

using namespace gui;
using testing::ElementsAre;
using testing::IsEmpty;
using Code = ControlEventCode;

using Buttons = ControlFixture;

TEST_F(Buttons, ActivateByEnterAndClickUnlessDisabled) {
  auto* button = AddFocused<CButton>({Include(look::kButton), {Property::HoverEvents, true}});
  Press(u'\r');
  EXPECT_THAT(TakeEventCodes(), ElementsAre(Code::PointerLeft, Code::Activate));
  Click(button->GetView());
  EXPECT_THAT(TakeEventCodes(),
              ElementsAre(Code::PointerEntered, Code::PointerLeft, Code::Activate));
  Focus(AddItem(page_));
  EXPECT_THAT(TakeEventCodes(), ElementsAre(Code::PointerLeft, Code::FocusOut));

  Focus(button);
  SetState(button, ControlState::Disabled);
  Press(u'\r');
  Click(button->GetView());
  EXPECT_THAT(TakeValues(), IsEmpty());
}

TEST_F(Buttons, ThatAreDisabledShowTheirPictureDimmed) {
  auto* button =
      Add<CButton>(page_, {Include(look::kButton), {Property::Image, picture::TuningNext}});
  CView* caption_box = button->GetContentView();
  ASSERT_TRUE(Shows(caption_box, picture::TuningNext));
  EXPECT_EQ(caption_box->GetAlpha(), kOpaque);
  SetState(button, ControlState::Disabled);
  EXPECT_TRUE(Shows(caption_box, picture::TuningNext));
  EXPECT_EQ(caption_box->GetAlpha(), theme::kDisabledPictureAlpha);
  SetState(button, ControlState::Normal);
  EXPECT_EQ(caption_box->GetAlpha(), kOpaque);
}

TEST_F(Buttons, ThatActivateOnFocusIgnoreClicks) {
  auto* button = AddFocused<CButton>({Include(look::kButton), {Property::ActivateOnFocus, true}});
  Click(button->GetView());
  EXPECT_THAT(TakeEventCodes(), IsEmpty());
  Focus(AddItem(page_));
  Focus(button);
  EXPECT_THAT(TakeEventCodes(), ElementsAre(Code::FocusOut, Code::Activate));
}

TEST_F(Buttons, SurviveACallbackThatRemovesThem) {
  auto* button = AddFocused<CButton>({Include(look::kButton)});
  const WeakRef<CView> view = button->GetView();
  button->SetActionCallback([&](ActionData*, ControlEvent& event) {
    if (event.code == Code::Activate) view->RemoveFromParent();
  });
  button->Activate();
  EXPECT_FALSE(view);
}

TEST_F(Buttons, GrowAroundTheirIconAndCaption) {
  auto* button = Add<CButton>(page_,
                              {Include(look::kButton),
                               {Property::SizeToCaption, true},
                               {Property::ButtonLayout, ButtonLayoutKind::IconLeft},
                               {Property::IconSize, 18},
                               {Property::Icon, picture::ClockSettings}},
                              u"Search on FAQ");
  const CText& caption = button->GetCaption();
  EXPECT_EQ(button->GetView()->GetWidth(), 18 + caption.GetTextWidth() + 9);
  EXPECT_EQ(caption.GetView()->GetAbsX(), 18 + 5);
  EXPECT_LT(caption.GetView()->GetHeight(), theme::kControlHeight) << "the caption wrapped";
}

TEST_F(Buttons, ThatGrowDownwardsKeepTheWholeCaptionInItsBox) {
  for (const bool grows : {false, true}) {
    auto* button = Add<CButton>(
        page_, {Include(look::kButton), {Property::Width, 120}, {Property::AutoHeight, grows}},
        u"Load Optimized Defaults");
    const CView& caption = *button->GetCaption().GetView();
    EXPECT_EQ(caption.GetWidth(), 120) << "the caption keeps the button's width";
    EXPECT_GT(caption.GetHeight(), theme::kControlHeight) << "and wraps";
    EXPECT_EQ(button->GetContentView()->GetHeight(), caption.GetY() + caption.GetHeight());
    button->GetView()->RemoveFromParent();
  }
}

TEST_F(Buttons, KeepTheCaptionBackgroundThatTheirStyleFound) {
  constexpr Color kFound = 0xFF203040;
  for (const Color before : {Color{0}, kFound}) {
    const Ref<CButton> button = Make<CButton>(page_->GetContentView());
    button->SetActionData(button.get());
    const CView& caption = *button->GetCaption().GetView();
    button->GetCaption().GetView()->SetBackgroundColour(before);
    const Style style = {Include(look::kButton),
                         {Property::FocusedCaptionBackground, theme::kAccent}};
    button->ApplyProperties(BuildPropertyList({style.begin(), style.size()}));
    SetState(button.get());
    Focus(button.get());
    EXPECT_EQ(caption.GetBackgroundColour(), theme::kAccent);
    Focus(AddItem(page_));
    EXPECT_EQ(caption.GetBackgroundColour(), before);
  }
}

TEST_F(Buttons, ThatAreOnlyMarkedShowAFaintFocus) {
  auto* button = Add<CButton>(page_, {{Property::FocusedBackground, theme::kAccent}});
  page_->GetView()->SetMarkingEnabled(true);
  page_->GetView()->SetPreferredChild(button->GetView());
  page_->GetView()->MarkPreferredChain();
  EXPECT_EQ(button->GetView()->GetBackgroundColour(), 0x141CECFEu);
}

TEST_F(Buttons, ASwitchAsksForTheStateOfTheOtherHalf) {
  auto* toggle = WithValue(AddFocused<CSwitch>({Include(look::kSwitch)}), WidgetStyleCode::Boolean,
                           WidgetValue::FromNumber(1));
  EXPECT_THAT(Texts(toggle->GetView()), ElementsAre(u"On", u"Off"));
  EXPECT_TRUE(Shows(toggle->GetContentView(), picture::SwitchFocusedOn));
  Click(Inside(toggle, 20, 16));
  EXPECT_THAT(TakeNumbers(), IsEmpty());
  Click(Inside(toggle, 90, 16));
  Press(u'\r');
  EXPECT_THAT(TakeNumbers(), ElementsAre(0, 0)) << "only the owner changes the value";

  toggle->SetValueText(WidgetValue::FromNumber(0));
  EXPECT_TRUE(Shows(toggle->GetContentView(), picture::SwitchHoverFocusedOff));
  Click(Inside(toggle, 20, 16));
  EXPECT_THAT(TakeNumbers(), ElementsAre(1));
}

TEST_F(Buttons, ATickBoxShowsWhatItsOwnerSets) {
  auto* box = AddFocused<CCheckBox>({Include(look::kCheckBox)});
  Press(u'\r');
  EXPECT_THAT(TakeEventCodes(), ElementsAre(Code::Activate));
  EXPECT_TRUE(Shows(box->GetContentView(), picture::CheckBoxFocused));
  box->SetChecked(true);
  EXPECT_TRUE(Shows(box->GetContentView(), picture::CheckBoxTicked));
  EXPECT_TRUE(Shows(box->GetContentView()->GetNextSibling(), picture::CheckBoxFocused));
}

TEST_F(Buttons, AnActionItemTellsOpeningFromItsSecondAction) {
  auto* item = WithValue(AddFocused<CActionItem>({Include(look::kActionItem)}),
                         WidgetStyleCode::Text, WidgetValue::FromText(u"Fast Boot"));
  Press(u'\r');
  Click(Inside(item, 100, 16));
  EXPECT_THAT(TakeNumbers(), IsEmpty());
  Press(SCAN_F4);
  Press(SCAN_DELETE);
  PointAt(Inside(item, 100, 16), Button::Third);
  PointAt(Inside(item, 100, 17));
  const CView* icon = item->GetHostView()->GetLastChild();
  EXPECT_TRUE(Shows(icon, picture::RemoveEntry));
  Click(Inside(item, 190, 16));
  EXPECT_TRUE(Shows(icon, picture::RemoveEntryPointed));
  EXPECT_THAT(TakeNumbers(), ElementsAre(3, 0, 3, 0));
}

TEST_F(Buttons, TheClockRollsOverAndActsAsOneButton) {
  EFI_TIME time = {2023, 12, 31, 23, 59, 58};
  ASSERT_EQ(gRT->SetTime(&time), EFI_SUCCESS);
  auto* clock = AddFocused<CClockDisplay>({Include(look::kClock)});
  EXPECT_THAT(Texts(clock->GetView()), ElementsAre(u"12/31/2023", u"23:59", u"Sunday", u""));
  RunFor(2100);
  EXPECT_THAT(Texts(clock->GetView()), ElementsAre(u"01/01/2024", u"00:00", u"Monday", u""));

  Press(u'\r');
  Click(Inside(clock, 20, 20));
  Click(Inside(clock, 160, 8));
  EXPECT_THAT(TakeEventCodes(), ElementsAre(Code::Activate, Code::Activate, Code::Activate));
}

TEST_F(Buttons, TheClockShowsDashesForABrokenDate) {
  gRT->GetTime = [](EFI_TIME* time, auto*) -> EFI_STATUS {
    *time = {2023, 0xFF, 0xFF};
    return EFI_SUCCESS;
  };
  EXPECT_THAT(Texts(AddFocused<CClockDisplay>({Include(look::kClock)})->GetView()),
              ElementsAre(u"--/--/----", u"--:--", u"", u""));
}

}  // namespace
}  // namespace test
