#include "engine/health/driver_health.h"

#include "engine/health/boot_repair.h"
#include "engine/health/short_path_text.h"
#include "engine/setup_data.h"
#include "platform/engine_variables.h"
#include "sandbox/machine.h"
#include "tests/support/form_run_fixture.h"
#include "tests/support/health_driver.h"
#include "uefi/handle.h"

namespace engine {
namespace {

using test::HealthDriver;
using testing::ElementsAre;

constexpr EFI_GUID kBusProtocol = "7E570003-51D3-4A6C-9B0E-3F2A6C1D8E00"_guid;

class DriverHealthTest : public test::FormRunFixture {
 protected:
  /// Records that `agent` drives `handle`.
  static void Manage(EFI_HANDLE handle, EFI_HANDLE agent) {
    uefi::InstallMarker(handle, kBusProtocol);
    void* interface = nullptr;
    ASSERT_EQ(gBS->OpenProtocol(handle, &kBusProtocol, &interface, agent, handle,
                                EFI_OPEN_PROTOCOL_BY_DRIVER),
              EFI_SUCCESS);
  }

  void Choose(size_t entry) {
    RefreshDriverHealthList(0);
    ProcessDriverHealthEntry(row, entry);
  }

  HealthDriver raid{u"RAID"};
  ControlInfo row{.page = 3};
};

TEST_F(DriverHealthTest, DriversAndTheirDevicesAreListedWithWhateverNameTheyHave) {
  raid.AddChild(raid.AddController(u"Array", EfiDriverHealthStatusHealthy), u"",
                EfiDriverHealthStatusRepairRequired);
  const HealthDriver nameless(u"");
  const HealthDriver on_a_bus(u"");
  const auto path = uefi::DevicePath().Append(uefi::PciNode{.function = 2, .device = 0x1F});
  EFI_HANDLE handle = on_a_bus.handle();
  uefi::Install(handle, path.get());

  EXPECT_EQ(GetDriverHealthDriverLine(0), u"RAID     Failed");
  EXPECT_EQ(GetDriverHealthDriverLine(1), uefi::Format(u"Driver At Handle %x", nameless.handle()));
  EXPECT_EQ(GetDriverHealthDriverLine(2), u"PCI(1F|2)\\     Healthy");
  EXPECT_FALSE(GetDriverHealthDriverLine(3));

  EXPECT_EQ(RefreshDriverHealthList(0), EFI_SUCCESS);
  EXPECT_EQ(*platform::kDrvHealthCtrlCnt.ReadAs<uint64_t>(), 2u);
  EXPECT_EQ(GetDriverHealthControllerLine(0), u"Array     Healthy");
  EXPECT_EQ(GetDriverHealthControllerLine(1),
            uefi::Format(u"Controller %x Child %x     Repair Required", raid.devices[1].controller,
                         raid.devices[1].child));
  EXPECT_FALSE(GetDriverHealthControllerLine(2));
}

TEST_F(DriverHealthTest, ARepairThatNeedsConfigurationShowsMessagesAndLinksTheForm) {
  const uint16_t text = driver.AddString(u"Choose a spare");
  Open([](auto& forms) { forms.Action(1).Id(1); });
  auto& array = raid.AddController(u"Array", EfiDriverHealthStatusRepairRequired);
  array.health_after_repair = EfiDriverHealthStatusConfigurationRequired;
  array.messages = {{driver.hii_handle(), 2, 0}, {driver.hii_handle(), text, 0}};
  array.forms = driver.hii_handle();

  Choose(0);
  EXPECT_THAT(messages, ElementsAre("Driver Health: Test forms\nChoose a spare\n"));
  ASSERT_EQ(row.destination, Control(1).page);
  EXPECT_EQ(Pages()[row.destination].parent, row.page);
}

TEST_F(DriverHealthTest, ARebootWaitsForConsentAndRepairsTheOthersFirst) {
  raid.AddController(u"Cache", EfiDriverHealthStatusRebootRequired);
  const auto& array = raid.AddController(u"Array", EfiDriverHealthStatusRepairRequired);
  answer = platform::kAnswerCancel;
  Choose(0);
  EXPECT_THAT(messages, ElementsAre("Driver Health: Proceed with Sytem Reboot"));
  EXPECT_FALSE(sandbox::RequestedReset());

  answer = platform::kAnswerOk;
  Choose(0);
  EXPECT_EQ(array.health, EfiDriverHealthStatusHealthy);
  EXPECT_EQ(sandbox::RequestedReset(), EfiResetCold);
}

TEST_F(DriverHealthTest, ABootDeviceIsRepairedOnlyWhenAHealthDriverManagesIt) {
  const auto path = uefi::DevicePath().Append(uefi::PciNode{.function = 7, .device = 7});
  EFI_HANDLE device = raid.handle();
  uefi::Install(device, path.get());
  raid.devices.push_back({device, nullptr, u"Array", EfiDriverHealthStatusRepairRequired});
  EXPECT_EQ(RepairBootDevice(path), EFI_UNSUPPORTED);
  EXPECT_EQ(raid.devices[0].health, EfiDriverHealthStatusRepairRequired);

  Manage(device, raid.AddController(u"Bus", EfiDriverHealthStatusHealthy).controller);
  EXPECT_EQ(RepairBootDevice(path), EFI_SUCCESS);
  raid.devices[0].health = EfiDriverHealthStatusFailed;
  EXPECT_EQ(RepairBootDevice(path), EFI_UNSUPPORTED);
}

TEST_F(DriverHealthTest, HandlesThatManageEachOtherEndTheSearch) {
  const EFI_HANDLE first = raid.AddController(u"A", EfiDriverHealthStatusHealthy).controller;
  const EFI_HANDLE second = raid.AddController(u"B", EfiDriverHealthStatusHealthy).controller;
  Manage(first, second);
  Manage(second, first);
  EXPECT_TRUE(IsChildOfController(first, second));
  EXPECT_FALSE(IsChildOfController(first, raid.handle()));
}

TEST(ShortPathTextTest, KnownNodesAreSpelledOutUnlessTheyAreCutShort) {
  uefi::DevicePath path;
  path.Append(uefi::AcpiNode{})
      .Append(uefi::NodeKind::Atapi, Bytes{1, 0, 0, 0})
      .Append(uefi::HardDriveNode{
          .partition_number = 1, .signature = {0xEF, 0xBE}, .signature_type = 1})
      .Append(uefi::NodeKind::HardwareVendor, Bytes{1, 2});
  EXPECT_EQ(uefi::Narrow(DevicePathToShortText(path)),
            "ATA(Sec,Ma)\\HD(Part1,Sig0000BEEF)DevicePath(Type 1, SubType 4)");
}

}  // namespace
}  // namespace engine
