#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/variable.h"

namespace platform {

/// The vendor GUID of `SecureVarPresent` and `SecureBootSetup`.
inline constexpr EFI_GUID kSecureBootFormsGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;

/// Its first byte is 1 when the user wants secure boot.
inline constexpr uefi::Variable kSecureBootSetup{u"SecureBootSetup", kSecureBootFormsGuid};

enum class KeyDatabaseState : uint8_t {
  Absent = 0,
  Present = 1,
  Default = 2,
  DefaultAndMore = 3,
  FactoryKey = 4,  ///< Holds one of the certificates named in the build settings.
};

/// What the secure-boot page shows of each key database.
struct SecureVarPresent {
  static constexpr char16_t kName[] = u"SecureVarPresent";
  static constexpr EFI_GUID kGuid = kSecureBootFormsGuid;
  static constexpr uefi::Variable kVariable{kName, kGuid, uefi::kVolatileBoot};

  KeyDatabaseState dbx, dbt, dbr, db, kek, pk;
};
static_assert(sizeof(SecureVarPresent) == 6);

struct KeyDatabase {
  uefi::Variable variable;
  /// The board's factory copy.
  uefi::Variable defaults;
  KeyDatabaseState SecureVarPresent::*state;
};

inline constexpr EFI_GUID EFI_IMAGE_SECURITY_DATABASE_GUID =
    "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

// clang-format off
inline constexpr KeyDatabase kKeyDatabases[] = {
    {{u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID}, {u"dbxDefault", EFI_GLOBAL_VARIABLE}, &SecureVarPresent::dbx},
    {{u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID}, {u"dbtDefault", EFI_GLOBAL_VARIABLE}, &SecureVarPresent::dbt},
    {{u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID}, {u"dbrDefault", EFI_GLOBAL_VARIABLE}, &SecureVarPresent::dbr},
    {{u"db",  EFI_IMAGE_SECURITY_DATABASE_GUID}, {u"dbDefault",  EFI_GLOBAL_VARIABLE}, &SecureVarPresent::db},
    {{u"KEK", EFI_GLOBAL_VARIABLE},              {u"KEKDefault", EFI_GLOBAL_VARIABLE}, &SecureVarPresent::kek},
    {{u"PK",  EFI_GLOBAL_VARIABLE},              {u"PKDefault",  EFI_GLOBAL_VARIABLE}, &SecureVarPresent::pk},
};
// clang-format on

struct HashServiceProtocol {
  static constexpr EFI_GUID kGuid = "5F87BA17-957D-433D-9E15-C0E7C8798899"_guid;
  static constexpr EFI_GUID kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

  /// Hashes `count` pieces of data as one message.
  EFI_STATUS(*Hash)
  (HashServiceProtocol* self, const EFI_GUID* algorithm, size_t count, const uint8_t* const* pieces,
   const size_t* sizes, uint8_t* digest);
};

/// The TPM driver's state, which setup mirrors in the `Setup` fields of the same names.
struct TpmPcrStateProtocol {
  static constexpr EFI_GUID kGuid = "BB6CBEFF-E072-40D2-A6EB-BAB75BDE87E7"_guid;

  uint8_t reserved_0[3];
  uint8_t device_found;
  uint8_t enable;
  uint8_t reserved_5[3];
  uint8_t hardware;
  uint8_t operation;
  uint8_t enabled_state;
  uint8_t active_state;
  uint8_t owned_state;
  uint8_t error;
  uint8_t version;
  uint8_t reserved_15[4];
  uint8_t interface;
  uint8_t reserved_20[3];
  uint8_t protocol_version;
  uint32_t active_pcr_banks;
};
static_assert(offsetof(TpmPcrStateProtocol, hardware) == 8);
static_assert(offsetof(TpmPcrStateProtocol, interface) == 19);
static_assert(offsetof(TpmPcrStateProtocol, active_pcr_banks) == 24);

/// Bits 0 to 4 of its first byte are the PCR banks that the TPM has.
inline constexpr uefi::Variable kPcrBitmap{
    u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid, uefi::kVolatileBoot};

/// A discrete TPM's access register; it reads 0xFF when no chip answers.
inline constexpr uintptr_t kTpmAccessRegister = 0xFED40000;

}  // namespace platform
