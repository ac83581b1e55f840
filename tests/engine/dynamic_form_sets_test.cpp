#include <gtest/gtest.h>

#include "engine/parser/dynamic_form_sets.h"
#include "engine/parser/form_set_list.h"
#include "engine/parser/package_notifications.h"
#include "engine/question_value.h"
#include "engine/setup_run.h"
#include "post/boot/save_setup.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/form_driver.h"
#include "uefi/event.h"

namespace engine {
namespace {

using test::Settings;

class DynamicFormSets : public testing::Test {
 protected:
  static constexpr uint16_t kLink = 10, kSpeed = 11, kStored = 12, kElement = 13, kExtra = 14;
  static constexpr EFI_GUID kRefreshGroup = "6B1D0C55-8E27-4A9F-B364-F0A7D2C81E93"_guid;

  DynamicFormSets() { test::StartEngine(); }

  /// Two forms; `longer` gives the second one another row.
  void Publish(bool longer = false) {
    driver.Publish([&](auto& forms) {
      forms.Form(1, 1, [&] { forms.Link(2, kLink); });
      forms.Form(2, 1, [&] {
        forms.Numeric(driver.buffer[&Settings::speed], kSpeed)
            .Id(1)
            .Default(100)
            .RefreshOn(kRefreshGroup);
        forms.Numeric(driver.efi[&Settings::speed], kStored).Default(7);
        forms.Numeric(driver.named.Element<uint8_t>(element), kElement).Default(3);
        if (longer) forms.Text(kExtra);
      });
    });
  }
  ControlInfo& Row(uint16_t prompt) { return test::ControlWithPrompt(prompt, driver.hii_handle()); }
  PageInfo* Page(uint16_t form) { return FindPageByFormSet(driver.guid(), form); }
  static uint16_t Count() { return ReadControlNumber<uint16_t>(var::kDynamicPageCount); }

  test::FormDriver driver;
  const uint16_t element = driver.AddString(u"Element");
};

TEST_F(DynamicFormSets, ArriveWithTheirStoredValuesAndWithDefaultsOnlyWhereThereAreNone) {
  test::BeginSetupRun();
  const PageInfo* board_page = &Pages()[2];
  driver.efi_variable().Delete();
  driver.settings.speed = 42;
  driver.elements[u"Element"] = u"05";
  Publish();
  EXPECT_EQ(Page(1), nullptr) << "nothing changes before the event loop asks";

  ApplyPackageNotifications();
  EXPECT_EQ(Count(), 1);
  EXPECT_EQ(&Pages()[2], board_page);
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed)), 42u);
  EXPECT_EQ(ReadQuestionNumber(Row(kElement)), 5u);
  EXPECT_EQ(ReadQuestionNumber(Row(kStored)), 7u);
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed), ValueSource::StandardDefault), 100u);
}

TEST_F(DynamicFormSets, TakeTheirOldPlacesAndKeepUnsavedEdits) {
  Publish();
  test::BeginSetupRun();
  const auto before = std::tuple(Pages().size(), Variables().size(), Page(2), &Row(kSpeed));
  WriteQuestionNumber(Row(kSpeed), 9);
  WriteQuestionNumber(Row(kElement), 8);

  Publish();
  Publish();
  ApplyPackageNotifications();
  EXPECT_EQ(std::tuple(Pages().size(), Variables().size(), Page(2), &Row(kSpeed)), before);
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed)), 9u);
  EXPECT_EQ(ReadQuestionNumber(Row(kElement)), 8u);
  EXPECT_EQ(Count(), 1);

  const PageInfo* old_page = Page(2);
  Publish(/*longer=*/true);
  ApplyPackageNotifications();
  EXPECT_EQ(old_page->handle, nullptr);
  EXPECT_EQ(Page(2), &Pages().back());
  EXPECT_EQ(Page(2)->parent, Page(1)->number);
  EXPECT_EQ(Row(kLink).destination, Page(2)->number);
  EXPECT_EQ(FindQuestion(driver.hii_handle(), 1), &Row(kSpeed));
}

TEST_F(DynamicFormSets, LeaveNoTraceWhenTheyComeAndGoBetweenTwoPasses) {
  test::BeginSetupRun();
  const size_t page_count = Pages().size();
  Publish();
  driver.Remove();
  ApplyPackageNotifications();
  EXPECT_EQ(Pages().size(), page_count);
  EXPECT_EQ(Count(), 0);

  Publish();
  DiscardPackageNotifications();
  ApplyPackageNotifications();
  EXPECT_EQ(Pages().size(), page_count);
}

TEST_F(DynamicFormSets, TakeTheirUnsavedValuesWithThemWhenTheyLeave) {
  Publish();
  test::BeginSetupRun();
  WriteQuestionNumber(Row(kSpeed), 9);
  driver.Remove();
  ApplyPackageNotifications();
  EXPECT_EQ(post::SaveAllSetupVariables(), EFI_SUCCESS);

  driver.settings.speed = 42;
  Publish();
  ApplyPackageNotifications();
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed)), 42u);
  EXPECT_EQ(ReadQuestionNumber(Row(kSpeed), ValueSource::StandardDefault), 100u);
}

TEST_F(DynamicFormSets, AreCountedOffOnlyIfTheyWereCounted) {
  test::FormDriver health(2);
  health.form_set = uefi::ifr::kDriverHealthClass;
  health.PublishForm([](auto& forms) { forms.Text(kExtra); });
  Publish();
  test::BeginSetupRun();
  health.Remove();
  ApplyPackageNotifications();
  EXPECT_EQ(Count(), 1);
}

TEST_F(DynamicFormSets, RefreshOnTheirEventGroupUntilTheyAreRemoved) {
  Publish();
  test::BeginSetupRun();
  driver.settings.speed = 77;
  uefi::SignalEventGroup(kRefreshGroup);
  const ControlInfo& speed = Row(kSpeed);
  EXPECT_EQ(ReadQuestionNumber(speed), 77u);

  const EFI_HII_HANDLE handle = driver.hii_handle();
  driver.Remove();
  ApplyPackageNotifications();
  EXPECT_EQ(std::tuple(Page(1), FindQuestion(handle, 1), speed.handle, Count()),
            std::tuple(nullptr, nullptr, nullptr, 0));

  Publish();
  ApplyPackageNotifications();
  EXPECT_EQ(Count(), 1);
  EndSetupRun();
  driver.requests.clear();
  uefi::SignalEventGroup(kRefreshGroup);
  EXPECT_TRUE(driver.requests.empty());
}

TEST_F(DynamicFormSets, AreAddedRemovedAndParsedOneAtATimeByTheirOwnOperations) {
  EXPECT_EQ(FinishFormSetChange(), EFI_UNSUPPORTED) << "there is no model to change yet";
  test::BeginSetupRun();
  Publish();
  DiscardPackageNotifications();
  const EFI_HII_HANDLE handle = driver.hii_handle();
  const size_t page_count = Pages().size();

  ASSERT_EQ(AddDynamicFormSet(handle, nullptr), EFI_SUCCESS);
  const PageInfo* page = Page(2);
  ASSERT_NE(page, nullptr);
  const size_t pages_with_it = Pages().size();
  EXPECT_GT(pages_with_it, page_count);
  EXPECT_EQ(Count(), 1);

  RemoveDynamicFormSet(handle);
  EXPECT_EQ(PendingRemoval(), handle);
  EXPECT_EQ(Page(2), nullptr);
  EXPECT_EQ(Count(), 0);

  // While its removal is pending, the form set takes its old pages back.
  ASSERT_EQ(AddDynamicFormSet(handle, nullptr), EFI_SUCCESS);
  EXPECT_EQ(Page(2), page);
  EXPECT_EQ(Pages().size(), pages_with_it);
  EXPECT_EQ(FinishFormSetChange(), EFI_SUCCESS);
  EXPECT_EQ(PendingRemoval(), nullptr);
  EXPECT_EQ(Count(), 1);

  FormSetEntry& entry = *FindFormSet(handle);
  const auto& whole = *entry.package;
  entry.package = std::make_shared<const Bytes>(whole.begin(), whole.begin() + whole.size() / 2);
  EXPECT_TRUE(EFI_ERROR(ReparseFormSet(entry)));
  EXPECT_FALSE(entry.counted);
}

}  // namespace
}  // namespace engine
