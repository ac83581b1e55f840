#include "post/security/secure_boot_state.h"

#include <algorithm>
#include <iterator>

#include "engine/driver/driver_call.h"
#include "engine/variable_cache.h"
#include "platform/build_settings.h"
#include "platform/hardware.h"
#include "platform/secure_boot.h"
#include "platform/setup_variable.h"
#include "post/board_hooks/unsaved_value.h"
#include "uefi/browser_data.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/scope.h"
#include "uefi/signature_list.h"

namespace post {
namespace {

using platform::KeyDatabaseState;
using platform::SecureVarPresent;
using platform::SetupVariable;

bool IsFactoryKey(const uefi::SignatureList& list) {
  auto* hasher = uefi::Locate<platform::HashServiceProtocol>();
  if (!hasher || (list.type != EFI_CERT_X509_GUID && list.type != EFI_CERT_RSA2048_GUID))
    return false;

  const uint8_t* const data = list.first_signature.data();
  const size_t size = list.first_signature.size();
  std::array<uint8_t, 32> digest{};
  if (EFI_ERROR(hasher->Hash(hasher, &hasher->kSha256, 1, &data, &size, digest.data())))
    return false;
  const auto& factory = platform::kBuildSettings.factory_key_digests;
  return std::find(factory.begin(), factory.end(), digest) != factory.end();
}

uefi::Result<KeyDatabaseState> StateOf(const platform::KeyDatabase& database) {
  // Without room for the database or its default copy, its state is not known.
  const auto value = database.variable.Read();
  if (value.status() == EFI_OUT_OF_RESOURCES) return value.error();
  if (!value)
    return database.variable.Exists() ? KeyDatabaseState::Present : KeyDatabaseState::Absent;
  const auto lists = uefi::ValidateSignatureList(*value);
  if (!lists) return lists.error();
  if (std::any_of(lists->begin(), lists->end(), IsFactoryKey)) return KeyDatabaseState::FactoryKey;

  const auto defaults = database.defaults.Read();
  if (defaults.status() == EFI_OUT_OF_RESOURCES) return defaults.error();
  const auto begins_defaults = [&](const uefi::SignatureList& list) {
    const auto bytes = uefi::Slice(uefi::ByteView(*value), list.offset, defaults->size());
    return bytes && std::equal(bytes->begin(), bytes->end(), defaults->begin());
  };
  if (!defaults || std::none_of(lists->begin(), lists->end(), begins_defaults))
    return KeyDatabaseState::Present;
  return value->size() == defaults->size() ? KeyDatabaseState::Default
                                           : KeyDatabaseState::DefaultAndMore;
}

void Publish(const uefi::Variable& variable) {
  if (const auto value = variable.Read())
    uefi::SetBrowserData(*value, variable.vendor, variable.name);
}

/// Each bank's cell holds the bank's own bit.
void SpreadBanks(uint32_t banks, std::span<uint8_t> cells) {
  for (size_t bank = 0; bank < cells.size(); ++bank) cells[bank] = banks & (1 << bank);
}

void MirrorTpmState(const platform::TpmPcrStateProtocol& tpm, SetupVariable& setup) {
  constexpr uint8_t kNoAnswer = 0xFF;
  setup.tpm_interface = tpm.interface;
  setup.tpm_device_found = tpm.device_found;
  setup.tpm_enable = tpm.enable;
  setup.tpm_hardware = tpm.hardware;
  setup.tpm_operation = tpm.operation;
  setup.tpm_enabled_state = tpm.enabled_state;
  setup.tpm_active_state = tpm.active_state;
  setup.tpm_owned_state = tpm.owned_state;
  setup.tpm_error = tpm.error;
  setup.tpm_version = tpm.version;
  setup.tpm_absent =
      setup.tpm_discrete && platform::ReadMmio8(platform::kTpmAccessRegister) == kNoAnswer;
  setup.tpm_protocol_version = tpm.protocol_version;

  if (const auto bitmap = platform::kPcrBitmap.Read(); bitmap && !bitmap->empty()) {
    SpreadBanks(bitmap->front(), setup.pcr_bank_supported);
  }
  SpreadBanks(tpm.active_pcr_banks, setup.pcr_bank_active);
  uint8_t& last_bank = std::span(setup.pcr_bank_active).back();
  last_bank = last_bank != 0;
}

}  // namespace

EFI_STATUS UpdateSecureVarPresent() {
  SecureVarPresent present{};
  for (const platform::KeyDatabase& database : platform::kKeyDatabases) {
    const uefi::Result<KeyDatabaseState> state = StateOf(database);
    if (!state) return state.status();
    present.*database.state = *state;
  }
  const EFI_STATUS status = SecureVarPresent::kVariable.WriteAs(present);
  PublishSecureBootModes();
  return status;
}

void PublishSecureBootModes() {
  // The browser takes a driver's values only during a callback.
  const uefi::ScopedValue in_callback(engine::CallbackActive, true);
  // Read as the record it is, which takes no room that could be refused.
  if (const auto present = SecureVarPresent::kVariable.ReadAs<SecureVarPresent>()) {
    uefi::SetBrowserData(uefi::BytesOf(*present), SecureVarPresent::kGuid, SecureVarPresent::kName);
  }
  for (const char16_t* mode :
       {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode", u"DeployedMode"}) {
    Publish({mode, EFI_GLOBAL_VARIABLE});
  }
}

EFI_STATUS PcrBankControls() {
  const SetupVariable* unsaved = FindUnsavedValue<SetupVariable>(SetupVariable::kVariable);
  const auto* tpm = uefi::Locate<platform::TpmPcrStateProtocol>();
  if (!unsaved || !tpm) return EFI_NOT_FOUND;

  SetupVariable setup = *unsaved;
  MirrorTpmState(*tpm, setup);
  return engine::WriteControlValue(engine::var::kSetup, 0, uefi::BytesOf(setup));
}

}  // namespace post
