#include "board/forms/driver/forms_driver.h"

#include <algorithm>

#include "board/forms/board_forms.h"
#include "board/forms/driver/config_access.h"
#include "board/forms/driver/default_stores.h"
#include "board/forms/driver/deletable_options.h"
#include "platform/nvar_store.h"
#include "strings/board.h"
#include "uefi/event.h"
#include "uefi/handle.h"
#include "uefi/hii.h"
#include "uefi/protocol/driver_health.h"
#include "uefi/protocol/hii_database.h"

namespace board {
namespace {

EFI_HII_HANDLE forms_handle = nullptr;
OptionPlaces published_places;

/// A variable of another size comes from another version of the firmware: it keeps the bytes that
/// it has, and gets the defaults for the rest.
EFI_STATUS CompleteVariable(const uefi::Variable& variable, uefi::ByteView defaults) {
  const auto stored = variable.Read();
  if (!stored && stored.status() != EFI_NOT_FOUND) return stored.status();
  if (stored && stored->size() == defaults.size()) return EFI_SUCCESS;

  uefi::Bytes value = uefi::ToBytes(defaults);
  if (stored) std::copy_n(stored->begin(), std::min(stored->size(), value.size()), value.begin());
  return variable.Write(value);
}

void CountHealthDrivers(EFI_EVENT, void*) {
  const size_t count = uefi::HandlesWith<EFI_DRIVER_HEALTH_PROTOCOL>().size();
  kHealthDriverCount.WriteAs(static_cast<uint16_t>(count));
}

void WatchHealthDrivers() {
  CountHealthDrivers(nullptr, nullptr);
  auto arrival = uefi::Event::OnProtocol(EFI_DRIVER_HEALTH_PROTOCOL::kGuid, CountHealthDrivers);
  if (arrival) arrival->release();
}

EFI_STATUS PublishForms() {
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  if (!database) return EFI_NOT_FOUND;
  const auto driver = InstallConfigAccess();
  if (!driver) return driver.status();

  published_places = ReadOptionPlaces();
  const uefi::Bytes list = uefi::MakePackageList(
      platform::kBoardFormSetGuid, {BuildBoardForms(published_places), str::Packages()});
  return database->NewPackageList(database, uefi::AsPackageList(list), *driver, &forms_handle);
}

}  // namespace

EFI_STATUS CreateVariables() {
  EFI_STATUS result = EFI_SUCCESS;
  const auto note = [&](EFI_STATUS status) { result = EFI_ERROR(result) ? result : status; };
  note(platform::kStdDefaults.Write(StandardDefaultsImage()));
  note(platform::kMfgDefaults.Write(ManufacturingDefaultsImage()));

  const platform::NvarStore defaults(StandardDefaultsImage());
  for (const BuiltInVariable& built_in : kBuiltInVariables) {
    if (built_in.kept != Kept::ByDriver) continue;
    const uefi::Variable& variable = built_in.variable;
    note(CompleteVariable(variable, *defaults.NvarGetVariable(variable.name, variable.vendor)));
  }
  return result;
}

EFI_STATUS StartFormsDriver() {
  // The forms are published even if NVRAM refuses: setup then shows the defaults.
  const EFI_STATUS created = CreateVariables();
  WatchHealthDrivers();
  const EFI_STATUS published = PublishForms();
  return EFI_ERROR(published) ? published : created;
}

EFI_STATUS UpdateOptionPlaces() {
  OptionPlaces places = ReadOptionPlaces();
  if (!forms_handle || places == published_places) return EFI_SUCCESS;
  auto* database = uefi::Locate<EFI_HII_DATABASE_PROTOCOL>();
  const uefi::Bytes list =
      uefi::MakePackageList(platform::kBoardFormSetGuid, {BuildBoardForms(places)});
  RETURN_IF_ERROR(database->UpdatePackageList(database, forms_handle, uefi::AsPackageList(list)));
  published_places = std::move(places);
  return EFI_SUCCESS;
}

const OptionPlaces& PublishedOptionPlaces() { return published_places; }

EFI_HII_HANDLE BoardFormsHandle() { return forms_handle; }

}  // namespace board
