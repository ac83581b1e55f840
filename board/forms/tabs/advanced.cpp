#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {
namespace {

constexpr auto kBoard = store::kBoard;

void AddProcessorRows(BoardForms& forms) {
  forms.Text(str::Processor, str::Empty, str::ProcessorValue);
  forms.Text(str::ProcessorSpeed, str::Empty, str::ProcessorSpeedValue);
  forms.Text(str::Separator);
  forms.Switch(kBoard[&BoardSettings::virtualization], str::Virtualization, str::VirtualizationHelp,
               true);
  AddFeature(forms, kBoard[&BoardSettings::multithreading], str::Multithreading,
             str::MultithreadingHelp);
  AddFeature(forms, kBoard[&BoardSettings::idle_states], str::IdleStates, str::IdleStatesHelp);
}

void AddChipsetRows(BoardForms& forms) {
  forms.Select(kBoard[&BoardSettings::slot_generation], str::SlotSpeed, str::SlotSpeedHelp,
               {{str::Auto, 0}, {str::Gen1, 1}, {str::Gen2, 2}, {str::Gen3, 3}});
  const auto above_4g = kBoard[&BoardSettings::above_4g_decoding];
  forms.Switch(above_4g, str::Above4G, str::Above4GHelp, true);
  forms.GrayOutIf(above_4g == 0, [&] {
    forms.Switch(kBoard[&BoardSettings::resizable_bar], str::ResizableBar, str::ResizableBarHelp,
                 false);
  });
  AddFeature(forms, kBoard[&BoardSettings::iommu], str::Iommu, str::IommuHelp);
}

void AddSataRows(BoardForms& forms) {
  const auto controller = kBoard[&BoardSettings::sata_controller];
  forms.Switch(controller, str::SataController, str::DeviceSwitchHelp, true);
  forms.GrayOutIf(controller == 0, [&] {
    forms.Select(store::kSetup[&platform::SetupVariable::sata_raid_mode], str::SataMode,
                 str::SataModeHelp, {{str::Ahci, 0}, {str::Raid, 1}});
    forms.Switch(kBoard[&BoardSettings::sata_hot_plug], str::HotPlug, str::HotPlugHelp, false);
  });
}

void AddUsbRows(BoardForms& forms) {
  forms.Switch(kBoard[&BoardSettings::legacy_usb], str::LegacyUsb, str::LegacyUsbHelp, true);
  forms.Switch(kBoard[&BoardSettings::xhci_hand_off], str::XhciHandOff, str::XhciHandOffHelp, true);
  forms.Switch(kBoard[&BoardSettings::usb_storage], str::UsbStorage, str::UsbStorageHelp, true);
}

void AddOnboardDeviceRows(BoardForms& forms) {
  constexpr uint16_t kLowestPort = 0x100;
  constexpr uint16_t kCom1 = 0x3F8;
  constexpr uint16_t kPortsOfUart = 8;

  forms.Switch(kBoard[&BoardSettings::audio], str::Audio, str::DeviceSwitchHelp, true);
  forms.Switch(kBoard[&BoardSettings::lan], str::Lan, str::DeviceSwitchHelp, true);
  forms.Switch(kBoard[&BoardSettings::serial_port], str::SerialPort, str::DeviceSwitchHelp, true);
  forms.SuppressIf(kBoard[&BoardSettings::serial_port] == 0, [&] {
    forms
        .Amount(kBoard[&BoardSettings::serial_port_address], str::SerialAddress,
                str::SerialAddressHelp, kLowestPort, kCom1, kCom1)
        .Range(kLowestPort, kCom1, kPortsOfUart)
        .Hex();
  });

  forms.Subtitle(str::Lighting);
  forms.Switch(store::kLighting[&platform::SetupLedData::while_running], str::LightingOn,
               str::LightingHelp, true);
  forms.Switch(store::kLighting[&platform::SetupLedData::while_asleep], str::LightingAsleep,
               str::LightingHelp, true);
}

void AddPowerManagementRows(BoardForms& forms) {
  forms.Select(kBoard[&BoardSettings::after_power_loss], str::PowerLoss, str::PowerLossHelp,
               {{str::StayOff, AfterPowerLoss::PowerOff},
                {str::PowerOn, AfterPowerLoss::PowerOn},
                {str::LastState, AfterPowerLoss::LastState}});
  forms.Switch(kBoard[&BoardSettings::erp], str::Erp, str::ErpHelp, false);
  forms.GrayOutIf(kBoard[&BoardSettings::erp] == 1, [&] {
    forms.Switch(kBoard[&BoardSettings::wake_on_pcie], str::WakeOnPcie, str::WakeOnPcieHelp, false);
    const auto alarm = kBoard[&BoardSettings::wake_on_alarm];
    forms.Switch(alarm, str::WakeOnAlarm, str::WakeOnAlarmHelp, false);
    forms.SuppressIf(alarm == 0, [&] {
      forms.Amount(kBoard[&BoardSettings::alarm_hour], str::AlarmHour, str::WakeOnAlarmHelp, 0, 23,
                   7);
      forms.Amount(kBoard[&BoardSettings::alarm_minute], str::AlarmMinute, str::WakeOnAlarmHelp, 0,
                   59, 0);
    });
  });
}

void AddNetworkStackRows(BoardForms& forms) {
  forms.Switch(store::kNetworkStack[&platform::NetworkStackVar::enabled], str::NetworkStackSwitch,
               str::NetworkStackHelp, true);
}

void AddDriverHealthRows(BoardForms& forms) {
  forms.SuppressIf(!BoardForms::IsEmpty(List::HealthDrivers),
                   [&] { forms.Text(str::NoHealthDrivers); });
  forms.LinkForEach(List::HealthDrivers, SubForm::DeviceHealth, str::DriverHealthHelp);
}

struct Topic {
  SubForm form;
  uint16_t title;
  uint16_t help;
  void (*add_rows)(BoardForms&);
};

// clang-format off
constexpr Topic kTopics[] = {
    {SubForm::Processor,        str::CpuConfiguration,  str::CpuConfigurationHelp,  AddProcessorRows},
    {SubForm::Chipset,          str::Chipset,           str::ChipsetHelp,           AddChipsetRows},
    {SubForm::Sata,             str::SataConfiguration, str::SataConfigurationHelp, AddSataRows},
    {SubForm::Usb,              str::UsbConfiguration,  str::UsbConfigurationHelp,  AddUsbRows},
    {SubForm::OnboardDevices,   str::OnboardDevices,    str::OnboardDevicesHelp,    AddOnboardDeviceRows},
    {SubForm::PowerManagement,  str::PowerManagement,   str::PowerManagementHelp,   AddPowerManagementRows},
    {SubForm::NetworkStack,     str::NetworkStack,      str::NetworkStackHelp,      AddNetworkStackRows},
    {SubForm::TrustedComputing, str::TrustedComputing,  str::TrustedComputingHelp,  AddTrustedComputingRows},
    {SubForm::DriverHealth,     str::DriverHealth,      str::DriverHealthHelp,      AddDriverHealthRows},
};
// clang-format on

}  // namespace

void AddAdvancedRows(BoardForms& forms) {
  for (const Topic& topic : kTopics) forms.SubPage(topic.form, topic.title, topic.help);

  forms.SuppressIf(BoardForms::IsEmpty(List::OtherFormSets),
                   [&] { forms.Subtitle(str::OtherDrivers); });
  forms.LinkForEach(List::OtherFormSets);
}

void AddAdvancedSubForms(BoardForms& forms) {
  for (const Topic& topic : kTopics) {
    forms.Form(topic.form, topic.title, [&] { topic.add_rows(forms); });
  }
  forms.Form(SubForm::DeviceHealth, str::Devices, [&] {
    forms.LinkForEach(List::HealthEntries, BoardForms::kNoForm, str::HealthEntryHelp);
  });
}

}  // namespace board
