#include "board/console/pointer_device.h"

#include <gmock/gmock.h>

#include "platform/pointer_device.h"
#include "uefi/handle.h"

namespace board {
namespace {

using enum platform::PointerButton;
using State = std::pair<int32_t, platform::PointerButton>;

/// The horizontal position and the button after each of `count` polls.
std::vector<State> Poll(platform::PointerDeviceProtocol* device, size_t count) {
  std::vector<State> states(count);
  for (auto& [x, button] : states) {
    int32_t y, z;
    device->Update(device);
    device->GetPosition(device, &x, &y, &z);
    device->GetButton(device, &button);
  }
  return states;
}

TEST(PointerDevice, ASlowReaderSkipsMovementsButSeesEachPressWhereItHappened) {
  ASSERT_EQ(InstallPointerDevice(), EFI_SUCCESS);
  auto* device = uefi::Locate<platform::PointerDeviceProtocol>();
  ReportTablet({.wheel = 1});  // From before setup started.
  device->SetRange(device, 0, 0, TabletReport::kAxisRange, TabletReport::kAxisRange);

  for (uint16_t x : {1, 2, 3}) ReportTablet({.x = x});
  for (uint16_t x : {4, 5, 6}) ReportTablet({.x = x, .buttons = TabletReport::kLeft});
  ReportTablet({.x = 7});
  ReportTablet({.x = 7, .wheel = -2});

  const State expected[] = {{3, None},      {4, Left}, {6, Left},      {7, None},
                            {7, WheelDown}, {7, None}, {7, WheelDown}, {7, None}};
  EXPECT_THAT(Poll(device, std::size(expected)), testing::ElementsAreArray(expected));
  EXPECT_FALSE(device->IsActive(device));
}

}  // namespace
}  // namespace board
