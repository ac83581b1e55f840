#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/types.h"

namespace platform {

/// The vendor GUID of `SecureVarPresent` and `SecureBootSetup`.
inline constexpr EFI_GUID kSecureBootFormsGuid = {
    0x7B59104A, 0xC00D, 0x4158, {0x87, 0xFF, 0xF0, 0x4D, 0x63, 0x96, 0xA9, 0x15}};

/// Its first byte is 1 when the user wants secure boot.
inline constexpr char16_t kSecureBootSetupName[] = u"SecureBootSetup";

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

  KeyDatabaseState dbx, dbt, dbr, db, kek, pk;
};
static_assert(sizeof(SecureVarPresent) == 6);

struct HashServiceProtocol {
  static constexpr EFI_GUID kGuid = {
      0x5F87BA17, 0x957D, 0x433D, {0x9E, 0x15, 0xC0, 0xE7, 0xC8, 0x79, 0x88, 0x99}};
  static constexpr EFI_GUID kSha256 = {
      0x51AA59DE, 0xFDF2, 0x4EA3, {0xBC, 0x63, 0x87, 0x5F, 0xB7, 0x84, 0x2E, 0xE9}};

  /// Hashes `count` pieces of data as one message.
  EFI_STATUS (*Hash)
  (HashServiceProtocol* self, const EFI_GUID* algorithm, size_t count, const uint8_t* const* pieces,
   const size_t* sizes, uint8_t* digest);
};

/// The TPM driver's state, which setup mirrors in the `Setup` fields of the same names.
struct TpmPcrStateProtocol {
  static constexpr EFI_GUID kGuid = {
      0xBB6CBEFF, 0xE072, 0x40D2, {0xA6, 0xEB, 0xBA, 0xB7, 0x5B, 0xDE, 0x87, 0xE7}};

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
inline constexpr char16_t kPcrBitmapName[] = u"PCRBitmap";
inline constexpr EFI_GUID kPcrBitmapGuid = {
    0x70FFF0FF, 0xA543, 0x45B9, {0x8B, 0xE3, 0x1B, 0xDB, 0x90, 0x41, 0x20, 0x80}};

/// A discrete TPM's access register; it reads 0xFF when no chip answers.
inline constexpr uintptr_t kTpmAccessRegister = 0xFED40000;

}  // namespace platform
