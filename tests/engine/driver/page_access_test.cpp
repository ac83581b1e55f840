#include "engine/built_in_data.h"
#include "engine/driver/driver_call.h"
#include "engine/driver/page_apply.h"
#include "engine/parser/form_sets.h"
#include "engine/parser/package_notifications.h"
#include "engine/setup_data.h"
#include "engine/setup_run.h"
#include "tests/support/form_run_fixture.h"

namespace engine {
namespace {

using test::Settings;

class PageAccessTest : public test::FormRunFixture {
 protected:
  void SetUp() override {
    FormRunFixture::SetUp();
    driver.Publish([&](auto& forms) {
      forms.Form(1, 1, [&] { forms.Numeric(driver.buffer[&Settings::big], 1).Id(1); });
      forms.Form(2, 1, [&] {
        forms.Raw(uefi::forms::RawOpcode(uefi::ifr::Op::ModalTag));
        forms.Numeric(driver.buffer[&Settings::speed], 1).Id(2);
        forms.Numeric(driver.buffer[&Settings::mode], 1).Id(3);
      });
    });
  }
};

TEST_F(PageAccessTest, PagesAreLookedUpWithAStatusThatTellsWhyNot) {
  PageInfo* page = nullptr;
  // The driver has started, and nothing has been parsed yet.
  ASSERT_EQ(GetPageInfo(0, &page), EFI_SUCCESS);
  EXPECT_EQ(page, &BuiltIn.pages[0].page);
  EXPECT_EQ(GetPageInfo(BuiltIn.pages.size(), &page), EFI_INVALID_PARAMETER);
  uint32_t built_in_count = 0;
  EXPECT_EQ(GetPageControlCount(0, &built_in_count), EFI_SUCCESS);
  EXPECT_EQ(built_in_count, BuiltIn.pages[0].controls.size());

  Open();
  const PageNumber modal = Control(2).page;
  const PageNumber plain = Control(1).page;
  uint32_t count = 0;
  ControlInfo* control = nullptr;
  EXPECT_EQ(GetPageInfo(Pages().size(), &page), EFI_INVALID_PARAMETER);
  ASSERT_EQ(GetPageInfo(modal, &page), EFI_SUCCESS);
  EXPECT_EQ(page, &Pages()[modal]);
  EXPECT_TRUE(IsModalPage(modal));
  EXPECT_FALSE(IsModalPage(plain));
  EXPECT_FALSE(IsModalPage(Pages().size()));

  EXPECT_EQ(GetPageControlCount(modal, &count), EFI_SUCCESS);
  EXPECT_EQ(count, Pages()[modal].controls.size());
  ASSERT_EQ(GetPageControl(modal, count - 1, &control), EFI_SUCCESS);
  EXPECT_EQ(control, Pages()[modal].controls.back());
  EXPECT_EQ(GetPageControl(modal, count, &control), EFI_INVALID_PARAMETER);
  EXPECT_EQ(GetPageControl(Pages().size(), 0, &control), EFI_INVALID_PARAMETER);
  driver.Remove();
  ApplyPackageNotifications();
  EXPECT_EQ(GetPageControl(modal, 0, &control), EFI_NOT_FOUND);

  EndSetupRun();
  EXPECT_EQ(GetPageInfo(0, &page), EFI_NOT_READY);
  EXPECT_EQ(GetPageControlCount(0, &count), EFI_NOT_READY);
  EXPECT_EQ(GetPageControl(0, 0, &control), EFI_NOT_READY);
  EXPECT_FALSE(IsModalPage(0));
}

TEST_F(PageAccessTest, TheCallbackFlagIsSetOnlyWhileADriverIsCalledBack) {
  Open();
  std::vector<bool> during;
  driver.on_callback = [&](auto&&...) {
    during.push_back(CallbackActive);
    return EFI_SUCCESS;
  };
  EFI_IFR_TYPE_VALUE value{};
  EXPECT_EQ(CallFormCallback(driver.hii_handle(), 2, uefi::ifr::ValueType::Uint16, &value,
                             EFI_BROWSER_ACTION_CHANGING),
            EFI_SUCCESS);
  EXPECT_EQ(during, std::vector{true});
  EXPECT_FALSE(CallbackActive);
}

TEST(CurrentHandleStack, PushesNestAndANullHandlePops) {
  const auto a = reinterpret_cast<EFI_HII_HANDLE>(0xA0);
  const auto b = reinterpret_cast<EFI_HII_HANDLE>(0xB0);
  EXPECT_EQ(CurrentHandle().handle, nullptr);
  PushCurrentHandle(a, 5);
  PushCurrentHandle(b, 9);
  EXPECT_EQ(CurrentHandleDepth(), 2u);
  EXPECT_EQ(CurrentHandle().handle, b);
  EXPECT_EQ(CurrentHandle().variable, 9u);
  PushCurrentHandle(nullptr);
  EXPECT_EQ(CurrentHandle().handle, a);
  EXPECT_EQ(CurrentHandle().variable, 5u);
  PushCurrentHandle(nullptr);
  PushCurrentHandle(nullptr);
  EXPECT_EQ(CurrentHandleDepth(), 0u);
  EXPECT_EQ(CurrentHandle().handle, nullptr);
  EXPECT_EQ(CurrentHandle().variable, 0u);
}

TEST(VisitedPageList, RemembersEachPageOnceUntilForgotten) {
  EXPECT_FALSE(IsPageVisited(4));
  MarkPageVisited(4);
  MarkPageVisited(4);
  MarkPageVisited(7);
  EXPECT_TRUE(IsPageVisited(4));
  EXPECT_TRUE(IsPageVisited(7));
  EXPECT_FALSE(IsPageVisited(5));
  ForgetVisitedPages();
  EXPECT_FALSE(IsPageVisited(4));
}

}  // namespace
}  // namespace engine
