/*
 * Opens the driver health page and repairs a device from it with the Enter key.
 */
#include <gtest/gtest.h>

#include "tests/support/health_driver.h"
#include "tests/support/setup_fixture.h"

namespace {

using DriverHealthPage = test::SetupFixture;

TEST_F(DriverHealthPage, EnterOnADeviceRepairsIt) {
  test::HealthDriver raid(u"Raid");
  auto& array = raid.AddController(u"Array", EfiDriverHealthStatusHealthy);
  EnterSetup();
  // The array is healthy while setup is entered and needs repair only afterwards, so the page has
  // to show a state that it did not meet at the start.
  array.health = EfiDriverHealthStatusRepairRequired;
  OpenTab(u"Advanced");
  Open(u"Driver Health");
  Press(SCAN_DOWN);
  ASSERT_TRUE(Focused().starts_with(u"Raid")) << testing::PrintToString(Texts());
  Press(u'\r');
  Press(SCAN_DOWN);
  ASSERT_TRUE(Focused().starts_with(u"Array")) << testing::PrintToString(Texts());
  Press(u'\r');
  EXPECT_EQ(array.health, EfiDriverHealthStatusHealthy);
  EXPECT_TRUE(Shows(u"Healthy"));
}

}  // namespace
