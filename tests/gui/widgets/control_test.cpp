#include "generated/pictures.h"
#include "gui/core/image_cache.h"
#include "gui/core/screen.h"
#include "gui/core/screen_scale.h"
#include "gui/core/text/font_table.h"
#include "gui/widgets/controls/lists/list_box.h"
#include "gui/widgets/controls/pictures/image_control.h"
#include "tests/gui/widgets/container_fixture.h"

namespace test {
namespace {

using namespace gui;
using testing::ElementsAre;
using testing::IsEmpty;

using Control = ContainerFixture;

TEST(Properties, AreExpandedScaledAndFiltered) {
  static constexpr PropertyNode kBase[] = {{Property::X, -100}, {Property::ListGap, 100}};
  static constexpr StyleTableRow<int> kTable[] = {
      {1, {Include(kBase), {Property::CaptionBackground, 1}, {Property::Y, 100}}},
  };
  HorizontalScale = 1280.0f / 1024;
  VerticalScale = 1024.0f / 768;

  std::vector<std::pair<Property, int>> rows;
  for (const auto& [id, value] : BuildPropertyList(kTable[0].properties)) {
    rows.emplace_back(id, value.Int());
  }
  EXPECT_THAT(rows, ElementsAre(std::pair(Property::X, -125), std::pair(Property::ListGap, 100),
                                std::pair(Property::Y, 133)));
}

TEST_F(Control, ALookWithoutAColourKeepsTheCurrentOne) {
  constexpr Color kRed = 0xFFFF0000, kGreen = 0xFF00FF00;
  auto* control = Add<CResponsiveControl>(page_, {{Property::Width, 50},
                                                  {Property::Height, 50},
                                                  {Property::Focusable, true},
                                                  {Property::DrawFill, true},
                                                  {Property::Fill, kRed},
                                                  {Property::FocusedFill, kGreen}});
  Settle();
  EXPECT_EQ(ColorAt(5, 5), kRed);
  EXPECT_NE(ColorAt(2, 2), kRed) << "the frame lies inside the margin";
  Focus(control);
  PointAt({40, 40});
  EXPECT_TRUE(control->IsHovered());
  EXPECT_EQ(ColorAt(5, 5), kGreen);
}

TEST_F(Control, ImagesAndTheFontAreSetByThemselves) {
  auto* image = Add<CImageControl>(page_, {{Property::Width, 32}, {Property::Height, 32}});
  image->SetNormalImage({.id = picture::StartSetup});
  image->UpdateVisualState();
  const Image picture = CImageCache::Instance().GetImage(GuiImagePackageGuid, picture::StartSetup);
  ASSERT_TRUE(picture);
  EXPECT_EQ(image->GetContentView()->GetImage().get(), picture.get());

  auto* list = Add<CListBox>(page_, {{Property::Width, 100}});
  list->SetFontName(kGuiFontFiles[1]);
  list->SetFormatCode(WidgetFormatCode::Options);
  list->SetListData(OptionList{{{u"Row"}}});
  list->ShowChosenRow();
  EXPECT_EQ(list->GetRows().at(0)->GetCaption().font_key, kGuiFontFiles[1]);
}

TEST_F(Control, ThePointerIsAHandOnlyOverAControlWithAnAction) {
  const auto pointer = [] { return CScreen::Instance().pointer_overlay->GetImage().get(); };
  CControl* label = AddItem(page_);
  const Bitmap* arrow = pointer();
  PointAt({5, 5});
  EXPECT_EQ(pointer(), arrow);

  PointAt({500, 500});
  Listen(label);
  PointAt({5, 5});
  EXPECT_NE(pointer(), arrow);
  SetState(label, ControlState::Disabled);
  PointAt({500, 500});
  EXPECT_EQ(pointer(), arrow);
}

TEST_F(Control, ACallbackMayDestroyThePage) {
  CControl* label = AddItem(page_);
  const WeakRef<CView> page = page_->GetView();
  label->SetActionCallback([page](ActionData*, ControlEvent&) { page->RemoveFromParent(); });
  Click(label->GetView());
  EXPECT_FALSE(page);
}

TEST_F(Control, ALabelReportsClicksUnlessItIsDisabled) {
  CControl* label = AddItem(page_);
  Listen(label);
  Click(label->GetView());
  EXPECT_THAT(TakeEventCodes(), ElementsAre(ControlEventCode::LabelClicked));
  SetState(label, ControlState::Disabled);
  Click(label->GetView());
  EXPECT_THAT(events_, IsEmpty());
}

TEST_F(Control, AnAutoHeightLabelFollowsItsTextAboveItsFixedHeight) {
  auto* label = Add<CTextLabel>(
      page_, {{Property::Width, 100}, {Property::AutoHeight, true}, {Property::FixedHeight, 40}},
      u"One");
  EXPECT_EQ(label->GetView()->GetHeight(), 40);
  label->SetValueText(WidgetValue::FromText(u"A text that needs more than two lines"));
  EXPECT_GT(label->GetView()->GetHeight(), 60);
  label->SetValueText(WidgetValue::FromText(u""));
  EXPECT_EQ(label->GetView()->GetHeight(), 0);
}

}  // namespace
}  // namespace test
