#include "engine/driver/page_apply.h"

#include "engine/engine_state.h"
#include "engine/setup_data.h"
#include "sandbox/memory.h"
#include "tests/support/form_run_fixture.h"
#include "uefi/global_variables.h"

namespace engine {
namespace {

using test::Settings;

class PageApplyTest : public test::FormRunFixture {
 protected:
  enum : uint16_t { kSpeed = 1, kUnstored, kEfiMode, kSubPageMode, kElsewhere };

  /// Shows a page that is linked, twice and in a circle, to a sub-page; all values are edited.
  void SetUp() override {
    FormRunFixture::SetUp();
    driver.Publish([&](auto& forms) {
      forms.Form(1, 1, [&] { forms.Numeric(driver.buffer[&Settings::big], 1).Id(kElsewhere); });
      forms.Form(2, 1, [&] {
        forms.Numeric(driver.buffer[&Settings::speed], 1).Id(kSpeed).Interactive();
        forms.Numeric(uefi::forms::Unstored(), 1).Id(kUnstored);
        forms.Link(3, 1);
        forms.Link(3, 1);
        forms.Link(404, 1);
        forms.Numeric(driver.efi[&Settings::mode], 1).Id(kEfiMode);
      });
      forms.Form(3, 1, [&] {
        forms.Link(2, 1);
        forms.Numeric(driver.buffer[&Settings::mode], 1).Id(kSubPageMode);
      });
    });
    Open();
    CurrentPageIndex = Control(kSpeed).page;
    for (uint16_t id = kSpeed; id <= kElsewhere; ++id) WriteQuestionNumber(Control(id), 7);
  }

  void RequestWhenChanging(EFI_BROWSER_ACTION_REQUEST wish) {
    driver.on_callback = [wish](const test::DriverCall& call, auto&, auto& request) {
      if (call.action == EFI_BROWSER_ACTION_CHANGING) request = wish;
      return EFI_SUCCESS;
    };
  }
};

TEST_F(PageApplyTest, ApplyWritesThePageAndItsSubPagesOnceAndBeforeTheEditIsStored) {
  RequestWhenChanging(EFI_BROWSER_ACTION_REQUEST_FORM_APPLY);
  Edit(kSpeed, 8);
  EXPECT_EQ(driver.routed.size(), 2u);
  EXPECT_EQ(driver.settings.speed, 7);
  EXPECT_EQ(driver.settings.mode, 7);
  EXPECT_EQ(driver.settings.big, 0u);
  EXPECT_EQ(driver.efi_variable().ReadAs<Settings>()->mode, 7);
  EXPECT_EQ(Cached().speed, 8);
  EXPECT_EQ(Cached().big, 7u);
}

TEST_F(PageApplyTest, DiscardReloadsThePageAndDropsTheEdit) {
  RequestWhenChanging(EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD);
  Edit(kSpeed, 8);
  for (uint16_t id : {kSpeed, kEfiMode, kSubPageMode})
    EXPECT_EQ(ReadQuestionNumber(Control(id)), 0u);
  for (uint16_t id : {kUnstored, kElsewhere}) EXPECT_EQ(ReadQuestionNumber(Control(id)), 7u);
}

TEST_F(PageApplyTest, NoCellOfAnOrderIsCopiedByItself) {
  const Bytes stored = {1, 0, 2, 0};
  const Bytes swapped = {2, 0, 1, 0};
  uefi::kBootOrder.Write(stored);
  CurrentValues[var::kBootOrder] = swapped;
  Control(kSpeed).variable = var::kBootOrder;
  SavePageVariables(CurrentPageIndex);
  EXPECT_EQ(*uefi::kBootOrder.Read(), stored);
  DiscardPageVariables(CurrentPageIndex);
  EXPECT_EQ(CurrentValues[var::kBootOrder], swapped);
}

TEST_F(PageApplyTest, AFailedWriteIsReportedAndTheRestIsWritten) {
  driver.route_status = EFI_DEVICE_ERROR;
  EXPECT_EQ(SavePageVariables(CurrentPageIndex), EFI_DEVICE_ERROR);
  EXPECT_EQ(driver.efi_variable().ReadAs<Settings>()->mode, 7);
}

TEST_F(PageApplyTest, AStoreThatIsTooShortOrNeverWrittenIsLeftAlone) {
  driver.efi_variable().Write(Bytes{1, 2});
  Variables()[Control(kSpeed).variable].never_written = true;
  EXPECT_EQ(SavePageVariables(CurrentPageIndex), EFI_BAD_BUFFER_SIZE);
  EXPECT_EQ(DiscardPageVariables(CurrentPageIndex), EFI_BAD_BUFFER_SIZE);
  EXPECT_EQ(*driver.efi_variable().Read(), (Bytes{1, 2}));
  EXPECT_TRUE(driver.routed.empty());
}

TEST_F(PageApplyTest, AStoreThatCannotBeReadFailsTheApplyAndTheDiscardAndTheRestGoesOn) {
  // The first question's store is the first read, and the pool has no room for it.
  sandbox::pool_fault.FailNth(1);
  EXPECT_EQ(SavePageVariables(CurrentPageIndex), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(driver.settings.speed, 0);
  EXPECT_EQ(driver.settings.mode, 7);
  EXPECT_EQ(driver.efi_variable().ReadAs<Settings>()->mode, 7);

  WriteQuestionNumber(Control(kEfiMode), 9);
  sandbox::pool_fault.FailNth(1);
  EXPECT_EQ(DiscardPageVariables(CurrentPageIndex), EFI_OUT_OF_RESOURCES);
  EXPECT_EQ(ReadQuestionNumber(Control(kSpeed)), 7u);
  EXPECT_EQ(ReadQuestionNumber(Control(kEfiMode)), 7u);
  sandbox::pool_fault.Clear();
}

}  // namespace
}  // namespace engine
