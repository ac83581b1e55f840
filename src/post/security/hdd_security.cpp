#include "post/security/hdd_security.h"

#include <algorithm>
#include <vector>

#include "engine/engine_state.h"
#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/variable_cache.h"
#include "platform/setup_variable.h"
#include "strings/driver.h"
#include "tui/dialogs.h"
#include "uefi/byte_reader.h"
#include "uefi/device_path.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/disk_info.h"
#include "uefi/text.h"

namespace post {
namespace {

using platform::HddDeviceRecord;
using platform::HddPasswordType;
using platform::HddSecurityProtocol;
using platform::IDESecDev;

std::vector<HddDeviceRecord> drives;
/// The handles that `drives` was built from, including those that got no record.
std::vector<EFI_HANDLE> known_handles;
/// `drives` as the bus drivers see it.
uint16_t published_count = 0;
HddDeviceRecord* published_table = nullptr;

std::vector<EFI_HANDLE> unlocked_by_master;
size_t current_drive = 0;
bool handed_over = false;

/// A password as the drive takes it, wiped after use.
struct DrivePassword {
  explicit DrivePassword(std::u16string_view text) {
    text = text.substr(0, platform::kMaxHddPasswordLength);
    std::transform(text.begin(), text.end(), bytes.begin(), [](char16_t character) {
      return static_cast<uint8_t>(uefi::ToUpperAscii(character));
    });
  }
  DrivePassword(const DrivePassword&) = delete;
  ~DrivePassword() { uefi::Wipe(bytes); }

  platform::HddPassword bytes{};
};

std::u16string ModelOf(const HddSecurityProtocol& drive) {
  if (!drive.identify_data) return {};
  const bool nvme = drive.bus == platform::HddBus::Nvme;
  const uint8_t* field =
      drive.identify_data + (nvme ? drive.kNvmeModelOffset : drive.kAtaModelOffset);
  uefi::Bytes model(field, field + drive.kModelLength);
  for (size_t i = 0; !nvme && i < model.size(); i += 2) std::swap(model[i], model[i + 1]);
  return std::u16string(uefi::WithoutTrailingBlanks(uefi::Widen(uefi::AsciiTextIn(model))));
}

std::u16string DisplayName(EFI_HANDLE handle, platform::HddBus bus, size_t index,
                           const std::u16string& model) {
  if (bus == platform::HddBus::Nvme) return model;
  auto* info =
      bus == platform::HddBus::Ahci ? uefi::ProtocolOn<EFI_DISK_INFO_PROTOCOL>(handle) : nullptr;
  uint32_t channel = 0;
  uint32_t device = 0;
  if (info && !EFI_ERROR(info->WhichIde(info, &channel, &device)))
    return uefi::Format(u"P%d:%s", channel, model);
  return uefi::Format(u"%s%d:%s", engine::OwnText(str::HddNamePrefix), index, model);
}

std::optional<HddDeviceRecord> DescribeDrive(EFI_HANDLE handle, size_t index) {
  auto* protocol = uefi::ProtocolOn<HddSecurityProtocol>(handle);
  if (!protocol) return std::nullopt;
  protocol->device_count = &published_count;
  protocol->device_table = &published_table;

  uint16_t status = 0;
  if (!uefi::DevicePath::Of(handle).Contains(uefi::NodeKind::Pci) ||
      EFI_ERROR(protocol->GetStatus(protocol, &status))) {
    return std::nullopt;
  }
  const std::u16string model = ModelOf(*protocol);
  HddDeviceRecord record{};
  record.protocol = protocol;
  record.strings = engine::OwnHiiHandle;
  record.model_id = engine::NewStringAllLanguages(record.strings, model);
  record.name_id = engine::NewStringAllLanguages(record.strings,
                                                 DisplayName(handle, protocol->bus, index, model));
  record.locked = status & HddSecurityProtocol::kLocked;
  record.handle = handle;
  return record;
}

HddPasswordType TypeEditedBy(const engine::ControlInfo& control) {
  return engine::IfrGetVarOffset(control) == offsetof(IDESecDev, user_password)
             ? HddPasswordType::User
             : HddPasswordType::Master;
}

std::optional<IDESecDev> CachedPage() {
  return uefi::ReadAt<IDESecDev>(engine::GetVariableValue(engine::var::kDriveSecurity));
}

}  // namespace

std::span<HddDeviceRecord> RefreshHddDeviceTable() {
  std::vector<EFI_HANDLE> handles = uefi::HandlesWith<HddSecurityProtocol>();
  if (std::is_permutation(handles.begin(), handles.end(), known_handles.begin(),
                          known_handles.end())) {
    return drives;
  }

  std::vector<HddDeviceRecord> table;
  // Growing would leave copies of the saved passwords behind.
  table.reserve(handles.size());
  for (EFI_HANDLE handle : handles) {
    const auto known =
        std::find_if(drives.begin(), drives.end(),
                     [&](const HddDeviceRecord& drive) { return drive.handle == handle; });
    if (known != drives.end()) {
      table.push_back(*known);
    } else if (const std::optional<HddDeviceRecord> record = DescribeDrive(handle, table.size())) {
      table.push_back(*record);
    }
  }
  for (HddDeviceRecord& drive : drives) uefi::Wipe(drive.saved_password);

  drives = std::move(table);
  known_handles = std::move(handles);
  published_table = drives.data();
  published_count = static_cast<uint16_t>(drives.size());
  return drives;
}

HddDeviceRecord* GetHddDeviceRecord(size_t index) {
  if (drives.empty()) RefreshHddDeviceTable();
  return index < drives.size() ? &drives[index] : nullptr;
}

EFI_STATUS UnlockHddWithPassword(std::u16string_view password, HddDeviceRecord& drive,
                                 HddPasswordType type) {
  const DrivePassword key(password);
  if (EFI_ERROR(drive.protocol->Unlock(drive.protocol, type, key.bytes.data())))
    return EFI_ACCESS_DENIED;

  if (type == HddPasswordType::Master) {
    drive.prompted = true;
    if (drive.locked) unlocked_by_master.push_back(drive.handle);
  }
  drive.saved_password = key.bytes;
  drive.locked = false;
  return EFI_SUCCESS;
}

bool SetHddPassword(size_t index, std::u16string_view password, HddPasswordType type) {
  const HddDeviceRecord* drive = GetHddDeviceRecord(index);
  if (!drive) {
    tui::ShowMessageBox(u"", engine::OwnText(str::HddPasswordUnsupported),
                        platform::MessageBoxType::Ok);
    return false;
  }
  HddSecurityProtocol* protocol = drive->protocol;
  uint16_t status = 0;
  if (EFI_ERROR(protocol->GetStatus(protocol, &status)) || (status & protocol->kLocked))
    return false;

  if (password.empty())
    return !EFI_ERROR(protocol->ClearPassword(protocol, type, drive->saved_password.data()));
  return !EFI_ERROR(protocol->SetPassword(protocol, type, DrivePassword(password).bytes.data(), 0));
}

void UnlockHddSecurityOnce() {
  if (handed_over) return;
  for (EFI_HANDLE handle : uefi::HandlesWith<HddSecurityProtocol>()) {
    auto* protocol = uefi::ProtocolOn<HddSecurityProtocol>(handle);
    if (protocol && !EFI_ERROR(protocol->Freeze(protocol))) handed_over = true;
  }
}

bool AreDrivesHandedOver() { return handed_over; }

void GetHddSecurityStatus(IDESecDev& page, size_t index) {
  current_drive = index;
  const HddDeviceRecord* drive = GetHddDeviceRecord(index);
  if (!drive) return;
  HddSecurityProtocol* protocol = drive->protocol;

  if (uint16_t status = 0; !EFI_ERROR(protocol->GetStatus(protocol, &status))) {
    page.supported = (status & protocol->kSupported) != 0;
    page.enabled = (status & protocol->kEnabled) != 0;
    page.locked = (status & protocol->kLocked) != 0;
    page.frozen = (status & protocol->kFrozen) != 0;
  }

  uint32_t word = 0;
  if (EFI_ERROR(protocol->GetSecurityWord(protocol, &word))) return;
  page.user_password_usable = (word & protocol->kUserPasswordUsable) != 0;
  page.master_password_usable = (word & protocol->kMasterPasswordUsable) != 0;
  page.cannot_change =
      page.locked || !page.user_password_usable ||
      std::count(unlocked_by_master.begin(), unlocked_by_master.end(), drive->handle) > 0;

  const auto board = platform::ReadBoardItemControl();
  if (board && board->hdd_master_password == 1)
    page.show_master_password = page.master_password_usable;
}

uint16_t RefreshIdeSecDev(size_t index) {
  if (auto page = IDESecDev::kVariable.ReadAs<IDESecDev>()) {
    GetHddSecurityStatus(*page, index);
    IDESecDev::kVariable.WriteAs(*page);
  }
  const HddDeviceRecord* drive = GetHddDeviceRecord(index);
  return drive ? drive->name_id : 0;
}

void RefreshHddSecurityPage() {
  std::optional<IDESecDev> page = CachedPage();
  if (!page) return;
  GetHddSecurityStatus(*page, current_drive);
  engine::WriteControlValue(engine::var::kDriveSecurity, 0, uefi::BytesOf(*page));
}

EFI_STATUS CheckHddPasswordEntry(const engine::ControlInfo& control, std::u16string_view password,
                                 VerifyEntry verify) {
  const std::optional<IDESecDev> page = CachedPage();
  if (!page) return EFI_NOT_FOUND;
  const HddPasswordType type = TypeEditedBy(control);
  if (!page->enabled || (type == HddPasswordType::Master && !page->master_password_usable))
    return EFI_UNSUPPORTED;
  if (verify == VerifyEntry::No) return EFI_SUCCESS;

  HddDeviceRecord* drive = GetHddDeviceRecord(current_drive);
  return drive && !EFI_ERROR(UnlockHddWithPassword(password, *drive, type)) ? EFI_SUCCESS
                                                                            : EFI_UNSUPPORTED;
}

EFI_STATUS SetHddPasswordFromControl(const engine::ControlInfo& control,
                                     std::u16string_view password) {
  if (control.variable != engine::var::kDriveSecurity) return EFI_UNSUPPORTED;
  return SetHddPassword(current_drive, password, TypeEditedBy(control)) ? EFI_SUCCESS
                                                                        : EFI_DEVICE_ERROR;
}

}  // namespace post
