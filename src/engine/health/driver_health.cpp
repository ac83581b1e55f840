#include "engine/health/driver_health.h"

#include <iterator>
#include <vector>

#include "engine/health/short_path_text.h"
#include "engine/hii_strings.h"
#include "engine/messages.h"
#include "engine/setup_data.h"
#include "platform/engine_variables.h"
#include "strings/driver.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/component_name.h"
#include "uefi/protocol/driver_health.h"

namespace engine {
namespace {

constexpr std::u16string_view DriverHealthStatusText[] = {
    u"Healthy", u"Repair Required",    u"Configuration Required",
    u"Failed",  u"Reconnect Required", u"Reboot Required",
};

constexpr size_t kMaxMessages = 15;

struct DriverHealthEntry {
  EFI_HANDLE controller = nullptr;
  /// Null for the controller itself.
  EFI_HANDLE child = nullptr;
  EFI_DRIVER_HEALTH_STATUS health = EfiDriverHealthStatusHealthy;
};

/// A driver's full answer about one entry.
struct HealthReport {
  EFI_DRIVER_HEALTH_STATUS health;
  std::u16string messages;
  EFI_HII_HANDLE forms;
};

/// The driver that the entries were listed for.
EFI_HANDLE SelectedDriver = nullptr;
std::vector<DriverHealthEntry> Entries;

EFI_HANDLE FindHealthDriver(size_t index) {
  const std::vector<EFI_HANDLE> drivers = uefi::HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>();
  return index < drivers.size() ? drivers[index] : nullptr;
}

/// Looked up for each use, since a driver may be unloaded while its list is shown.
EFI_DRIVER_HEALTH_PROTOCOL* HealthOf(EFI_HANDLE driver) {
  return driver ? uefi::ProtocolOn<EFI_DRIVER_HEALTH_PROTOCOL>(driver) : nullptr;
}

/// Brings the entry's health up to date, and says whether the driver answered.
bool Ask(EFI_DRIVER_HEALTH_PROTOCOL* driver, DriverHealthEntry& entry) {
  return !EFI_ERROR(driver->GetHealthStatus(driver, entry.controller, entry.child, &entry.health,
                                            nullptr, nullptr));
}

std::u16string JoinMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
  std::u16string text;
  for (size_t i = 0; messages && i < kMaxMessages && messages[i].HiiHandle; ++i) {
    if (const auto line = GetHiiString(messages[i].HiiHandle, messages[i].StringId)) {
      text += *line + u'\n';
    }
  }
  return text;
}

std::optional<HealthReport> AskInFull(EFI_DRIVER_HEALTH_PROTOCOL* driver,
                                      const DriverHealthEntry& entry) {
  HealthReport report{entry.health, {}, nullptr};
  uefi::PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> messages;
  if (EFI_ERROR(driver->GetHealthStatus(driver, entry.controller, entry.child, &report.health,
                                        messages.out(), &report.forms))) {
    return std::nullopt;
  }
  report.messages = JoinMessages(messages.get());
  return report;
}

/// The name that the driver gives, in its first language, to the entry or else to itself.
std::optional<std::u16string> NameFrom(EFI_HANDLE driver, const DriverHealthEntry& entry) {
  auto* names = uefi::ProtocolOn<EFI_COMPONENT_NAME2_PROTOCOL>(driver);
  if (!names || !names->SupportedLanguages) return std::nullopt;
  const std::string_view languages = names->SupportedLanguages;
  const std::string language(languages.substr(0, languages.find(';')));

  const char16_t* name = nullptr;
  const EFI_STATUS status =
      entry.controller
          ? names->GetControllerName(names, entry.controller, entry.child, language.c_str(), &name)
          : names->GetDriverName(names, language.c_str(), &name);
  if (EFI_ERROR(status) || !name || !*name) return std::nullopt;
  return name;
}

std::u16string WithHealth(const std::u16string& name, EFI_DRIVER_HEALTH_STATUS health) {
  if (health >= std::size(DriverHealthStatusText)) return name;
  return uefi::Format(u"%s     %s", name, DriverHealthStatusText[health]);
}

void CollectDriverHealth(EFI_DRIVER_HEALTH_PROTOCOL* driver) {
  const std::vector<EFI_HANDLE> handles = uefi::EveryHandle();
  const auto try_entry = [&](DriverHealthEntry entry) {
    if (Ask(driver, entry)) Entries.push_back(entry);
  };
  for (EFI_HANDLE controller : handles) {
    try_entry({controller});
    for (EFI_HANDLE child : handles) try_entry({controller, child});
  }
}

void ShowDriverHealthMessages(const HealthReport& report) {
  if (report.messages.empty()) return;
  ShowMessage(OwnText(str::DriverHealth), report.messages, platform::MessageBoxType::Ok);
}

bool UserAgrees(uint16_t question) {
  return ShowMessage(OwnText(str::DriverHealth), OwnText(question),
                     platform::MessageBoxType::OkCancel) == platform::kAnswerOk;
}

void LinkToForms(ControlInfo& control, EFI_HII_HANDLE forms) {
  for (PageInfo& page : Pages()) {
    if (page.number == 0 || page.handle != forms) continue;
    control.destination = page.number;
    page.hidden = false;
    page.parent = control.page;
    return;
  }
}

void Report(EFI_DRIVER_HEALTH_PROTOCOL* driver, const DriverHealthEntry& entry,
            ControlInfo& control) {
  const std::optional<HealthReport> report = AskInFull(driver, entry);
  if (!report) return;
  const bool listed_for_configuration = entry.health == EfiDriverHealthStatusConfigurationRequired;
  if (listed_for_configuration && !report->forms) return;
  ShowDriverHealthMessages(*report);

  const bool asks_for_configuration =
      report->health == EfiDriverHealthStatusConfigurationRequired &&
      entry.health != EfiDriverHealthStatusFailed;
  if (report->forms && (listed_for_configuration || asks_for_configuration)) {
    LinkToForms(control, report->forms);
  }
}

void Reconnect(EFI_HANDLE controller) {
  gBS->DisconnectController(controller, nullptr, nullptr);
  gBS->ConnectController(controller, nullptr, nullptr, /*recursive=*/true);
}

void RepairAllAndReboot(EFI_DRIVER_HEALTH_PROTOCOL* driver) {
  for (const DriverHealthEntry& entry : std::exchange(Entries, {})) {
    if (entry.health != EfiDriverHealthStatusRepairRequired) continue;
    driver->Repair(driver, entry.controller, entry.child, nullptr);
  }
  gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
}

}  // namespace

std::optional<std::u16string> GetDriverHealthDriverLine(size_t index) {
  const EFI_HANDLE driver = FindHealthDriver(index);
  if (!HealthOf(driver)) return std::nullopt;
  DriverHealthEntry whole_driver;
  const bool answered = Ask(HealthOf(driver), whole_driver);

  std::optional<std::u16string> name = NameFrom(driver, whole_driver);
  if (const uefi::DevicePath path = uefi::DevicePath::Of(driver); !name && !path.empty()) {
    name = DevicePathToShortText(path);
  }
  if (!name) return uefi::Format(u"Driver At Handle %x", driver);
  return answered ? WithHealth(*name, whole_driver.health) : *name;
}

EFI_STATUS RefreshDriverHealthList(size_t index) {
  Entries.clear();
  SelectedDriver = FindHealthDriver(index);
  if (auto* driver = HealthOf(SelectedDriver)) CollectDriverHealth(driver);
  return platform::kDrvHealthCtrlCnt.WriteAs<uint64_t>(Entries.size());
}

std::optional<std::u16string> GetDriverHealthControllerLine(size_t index) {
  auto* driver = HealthOf(SelectedDriver);
  if (!driver || index >= Entries.size() || !Ask(driver, Entries[index])) return std::nullopt;
  const DriverHealthEntry& entry = Entries[index];
  std::optional<std::u16string> name = NameFrom(SelectedDriver, entry);
  if (!name) name = uefi::Format(u"Controller %x Child %x", entry.controller, entry.child);
  return WithHealth(*name, entry.health);
}

void ProcessDriverHealthEntry(ControlInfo& control, size_t index) {
  auto* driver = HealthOf(SelectedDriver);
  if (!driver || index >= Entries.size()) return;
  if (!uefi::IsInstalled(platform::PostManagerProtocol::kGuid)) return;

  const DriverHealthEntry entry = Entries[index];
  switch (entry.health) {
    case EfiDriverHealthStatusRepairRequired:
      if (EFI_ERROR(driver->Repair(driver, entry.controller, entry.child, nullptr))) return;
      return Report(driver, entry, control);
    case EfiDriverHealthStatusHealthy:
    case EfiDriverHealthStatusConfigurationRequired:
    case EfiDriverHealthStatusFailed: return Report(driver, entry, control);
    case EfiDriverHealthStatusReconnectRequired:
      if (UserAgrees(str::AskReconnectController)) Reconnect(entry.controller);
      return;
    case EfiDriverHealthStatusRebootRequired:
      if (UserAgrees(str::AskHealthReboot)) RepairAllAndReboot(driver);
      return;
  }
}

}  // namespace engine
