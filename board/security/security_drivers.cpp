/*
 * Publishes the protocols and variables that tell other firmware code about password prompts,
 * hashing, the TPM and the secure-boot keys. The Install functions hand out the address of a
 * static object, since a published protocol has to outlive the call. PublishDefaultKeys ends by
 * calling PublishKeyStates, which compares each key database with its defaults as they are at that
 * moment, so a later change to either shows only after another call.
 */
#include "board/security/security_drivers.h"

#include <sha2.h>

#include <cstring>

#include "board/switches.h"
#include "platform/passwords.h"
#include "platform/secure_boot.h"
#include "platform/setup_variable.h"
#include "uefi/handle.h"
#include "uefi/signature_list.h"

namespace board {
namespace {

constexpr uint8_t kTestCertificate[] = {
#include "generated/test_certificate.inc"
};

// Hashes the pieces as one continuous message: "a" and "bc" give the same digest as "abc", and a
// count of zero gives the digest of an empty message. The digest needs room for 32 bytes and stays
// untouched if the algorithm is refused.
EFI_STATUS Hash(platform::HashServiceProtocol*, const EFI_GUID* algorithm, size_t count,
                const uint8_t* const* pieces, const size_t* sizes, uint8_t* digest) {
  if (*algorithm != platform::HashServiceProtocol::kSha256) return EFI_UNSUPPORTED;
  SHA2_CTX context;
  SHA256Init(&context);
  for (size_t i = 0; i < count; ++i) SHA256Update(&context, pieces[i], sizes[i]);
  SHA256Final(digest, &context);
  return EFI_SUCCESS;
}

constexpr uint8_t kSha1Bank = 1 << 0;
constexpr uint8_t kSha256Bank = 1 << 1;

/// Keeps the fields that the trusted-computing page shows in step with the TPM.
void MirrorTpmState(const platform::TpmPcrStateProtocol& tpm,
                    const platform::SetupVariable& stored) {
  platform::SetupVariable setup = stored;
  setup.tpm_device_found = tpm.device_found;
  setup.tpm_active_state = tpm.active_state;
  setup.pcr_bank_supported[0] = kSha1Bank;
  setup.pcr_bank_supported[1] = kSha256Bank;
  // The comparison avoids a write to the variable when nothing has changed.
  if (std::memcmp(&setup, &stored, sizeof(setup)) != 0) setup.kVariable.WriteAs(setup);
}

}  // namespace

EFI_STATUS PublishKeyStates() {
  using enum platform::KeyDatabaseState;
  platform::SecureVarPresent states{};
  for (const platform::KeyDatabase& database : platform::kKeyDatabases) {
    const auto keys = database.variable.Read();
    if (!keys) continue;
    // Missing defaults count as an empty list, so such a database is Present unless it is empty
    // itself. One that cannot be read was skipped above and keeps the zero state.
    states.*database.state = *keys == database.defaults.Read().value_or({}) ? Default : Present;
  }
  return platform::SecureVarPresent::kVariable.WriteAs(states);
}

EFI_STATUS InstallPasswordPolicy() {
  static platform::PostPasswordPolicyProtocol policy{};
  policy.prompt_only_on_request = SwitchedOn("password-on-request");
  return uefi::Publish(&policy);
}

EFI_STATUS InstallHashService() {
  static constexpr platform::HashServiceProtocol kService{Hash};
  return uefi::Publish(&kService);
}

EFI_STATUS InstallTpmState() {
  const std::optional<platform::SetupVariable> setup = platform::ReadSetupVariable();
  const bool in_use = setup && setup->tpm_support == 1;

  static platform::TpmPcrStateProtocol state{};
  state.device_found = state.hardware = 1;
  state.enable = state.enabled_state = state.active_state = in_use;
  state.version = state.protocol_version = 2;
  // The two entries are combined as bit masks: 1 and 2 give 3. If the result is 0, or there is no
  // setup variable, the SHA-256 bank is taken as active.
  state.active_pcr_banks = (setup ? setup->pcr_bank_active[0] | setup->pcr_bank_active[1] : 0);
  if (state.active_pcr_banks == 0) state.active_pcr_banks = kSha256Bank;
  // This has to follow the assignments above, because it copies the device and active fields from
  // the state.
  if (setup) MirrorTpmState(state, *setup);
  RETURN_IF_ERROR(platform::kPcrBitmap.WriteAs<uint8_t>(kSha1Bank | kSha256Bank));
  return uefi::Publish(&state);
}

EFI_STATUS PublishDefaultKeys() {
  const uefi::Bytes list =
      uefi::MakeSignatureList(EFI_CERT_X509_GUID, kBoardGuid, kTestCertificate);
  for (const char16_t* name : {u"PKDefault", u"KEKDefault", u"dbDefault"}) {
    const uefi::Variable variable{name, EFI_GLOBAL_VARIABLE, uefi::kVolatileRuntime};
    // A failed write returns at once: defaults already written stay, and the key states are not
    // published.
    RETURN_IF_ERROR(variable.Write(list));
  }
  return PublishKeyStates();
}

}  // namespace board
