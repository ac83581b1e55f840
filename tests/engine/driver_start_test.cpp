#include <gtest/gtest.h>

#include "engine/driver/form_browser.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/parser/form_sets.h"
#include "engine/setup_run.h"
#include "engine/setup_section_layout.h"
#include "engine/variable_cache.h"
#include "platform/post_handshake.h"
#include "platform/post_manager.h"
#include "sandbox/firmware_volume.h"
#include "strings/driver.h"
#include "tests/support/engine_fixture.h"
#include "uefi/handle.h"

namespace engine {
namespace {

void ExpectNothingInstalled() {
  EXPECT_FALSE(uefi::IsInstalled(platform::PostManagerProtocol::kGuid));
  EXPECT_FALSE(uefi::IsInstalled(platform::PostHandshakeProtocol::kGuid));
  EXPECT_FALSE(uefi::IsInstalled(EFI_FORM_BROWSER2_PROTOCOL::kGuid));
  EXPECT_TRUE(ListPackageLists().empty());
}

TEST(DriverStart, ReplacesAnotherFormBrowserAndPassesOverOtherSections) {
  static EFI_FORM_BROWSER2_PROTOCOL other{};
  uefi::Publish(&other);
  sandbox::AddFirmwareSection(test::kSetupBrowserFile, EFI_SECTION_FREEFORM_SUBTYPE_GUID,
                              uefi::Bytes(40, 0x5A));
  test::StartEngine();

  EXPECT_EQ(uefi::HandlesWith<EFI_FORM_BROWSER2_PROTOCOL>().size(), 1u);
  EXPECT_EQ(uefi::Locate<EFI_FORM_BROWSER2_PROTOCOL>(), &FormBrowser2);
  EXPECT_TRUE(uefi::IsInstalled(platform::PostManagerProtocol::kGuid));
  EXPECT_EQ(OwnText(str::Disabled), u"Disabled");
  EXPECT_FALSE(CachedVariable(var::kPostTimeout).empty());
  ASSERT_NE(Hii.image, nullptr);
  EXPECT_EQ(Hii.image, uefi::Locate<EFI_HII_IMAGE_PROTOCOL>());
}

TEST(DriverStart, FailsWithoutItsSectionAndLeavesNothingBehind) {
  EXPECT_EQ(test::StartSetupBrowser({}), EFI_NOT_FOUND);
  ExpectNothingInstalled();
}

TEST(DriverStart, RefusesASectionThatIsCutShort) {
  uefi::Bytes section = test::SetupDataSection();
  section.pop_back();
  EXPECT_EQ(test::StartSetupBrowser(section), EFI_VOLUME_CORRUPTED);
  ExpectNothingInstalled();
}

TEST(DriverStart, TakesEveryProtocolBackWhenItCannotWatchForConsoles) {
  gBS->RegisterProtocolNotify = [](auto...) { return EFI_OUT_OF_RESOURCES; };
  EXPECT_EQ(test::StartSetupBrowser(), EFI_OUT_OF_RESOURCES);
  ExpectNothingInstalled();
}

TEST(SetupRun, EndsWithTheBuiltInVariablesAloneAndCanBeginAgain) {
  test::StartEngine();
  const size_t built_in_count = Variables().size();
  test::BeginSetupRun();
  const size_t page_count = Pages().size();

  EXPECT_EQ(EndSetupRun(EFI_ABORTED), EFI_ABORTED);
  EXPECT_EQ(GetPageInfo(0), nullptr);
  EXPECT_TRUE(CurrentValues.empty());
  EXPECT_EQ(Variables().size(), built_in_count);
  EXPECT_EQ(Variables()[var::kSetup].handle, nullptr);

  test::BeginSetupRun();
  EXPECT_EQ(Pages().size(), page_count);
  EXPECT_EQ(CachedVariable(var::kSetup).size(), 454u);
}

}  // namespace
}  // namespace engine
