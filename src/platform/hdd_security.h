#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "uefi/variable.h"

namespace platform {

inline constexpr size_t kMaxHddPasswordLength = 32;

/// The low bytes of the upper-cased password, filled up with zeros.
using HddPassword = std::array<uint8_t, kMaxHddPasswordLength + 1>;

enum class HddPasswordType : uint16_t { User = 0, Master = 1 };

enum class HddBus : uint32_t {
  Ide = 0,
  Ahci = 1,  ///< The drive answers `WhichIde`.
  Nvme = 2,
};

struct HddDeviceRecord;

/// The security feature set of one drive, served by its bus driver.
struct HddSecurityProtocol {
  static constexpr EFI_GUID kGuid = "F4F63529-281E-4040-A313-C1D6766384BE"_guid;

  // Bits of `GetStatus`.
  static constexpr uint16_t kSupported = 1 << 0;
  static constexpr uint16_t kEnabled = 1 << 1;
  static constexpr uint16_t kLocked = 1 << 2;
  static constexpr uint16_t kFrozen = 1 << 3;
  static constexpr uint16_t kAttemptsExhausted = 1 << 4;

  // Bits of `GetSecurityWord`.
  static constexpr uint32_t kMasterPasswordUsable = 1 << 16;
  static constexpr uint32_t kUserPasswordUsable = 1 << 17;

  /// Where `identify_data` has the model: in ATA's byte-swapped words, or in NVMe's plain bytes.
  static constexpr size_t kAtaModelOffset = 54;
  static constexpr size_t kNvmeModelOffset = 24;
  static constexpr size_t kModelLength = 40;

  using Self = HddSecurityProtocol;

  EFI_STATUS (*GetStatus)(Self* self, uint16_t* status);
  EFI_STATUS(*SetPassword)
  (Self* self, HddPasswordType type, const uint8_t* password, uint16_t revision);
  EFI_STATUS (*Unlock)(Self* self, HddPasswordType type, const uint8_t* password);
  /// `password` is the current one.
  EFI_STATUS (*ClearPassword)(Self* self, HddPasswordType type, const uint8_t* password);
  /// Called once before booting; no password changes after it.
  EFI_STATUS (*Freeze)(Self* self);
  void* reserved;
  EFI_STATUS (*GetSecurityWord)(Self* self, uint32_t* word);

  HddBus bus;
  /// Filled in by the setup browser: where it keeps its table of drives.
  uint16_t* device_count;
  HddDeviceRecord** device_table;
  const uint8_t* identify_data;
};

/// The setup browser's record of one drive; the bus driver may read it.
struct HddDeviceRecord {
  HddSecurityProtocol* protocol;
  EFI_HII_HANDLE strings;
  uint16_t model_id;
  uint16_t name_id;
  bool locked;
  bool prompted;  ///< Also set when the master password unlocked the drive.
  uint8_t reserved;
  HddPassword saved_password;  ///< The one that last unlocked the drive.
  EFI_HANDLE handle;
};
static_assert(offsetof(HddDeviceRecord, saved_password) == 23 && sizeof(HddDeviceRecord) == 64);

/// The variable behind setup's drive-security page; the flags describe the current drive.
struct IDESecDev {
  static constexpr char16_t kName[] = u"IDESecDev";
  static constexpr EFI_GUID kGuid = "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid;
  static constexpr uefi::Variable kVariable{kName, kGuid, uefi::kVolatileBoot};

  uint16_t drive_count;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t user_password_usable;
  uint16_t master_password_usable;
  uint16_t cannot_change;
  uint16_t show_master_password;
  char16_t user_password[kMaxHddPasswordLength];
  char16_t master_password[kMaxHddPasswordLength];
};
static_assert(offsetof(IDESecDev, user_password) == 18 && sizeof(IDESecDev) == 146);

/// Installed by the bus driver on a drive's handle to announce it.
inline constexpr EFI_GUID kHddArrivalGuid = "AD77AE29-4C20-4FDD-8504-8176619B676A"_guid;
inline constexpr EFI_GUID HddPromptStartSignal = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
inline constexpr EFI_GUID HddPromptEndSignal = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;
/// Installed, without an interface, on each announced handle after the prompts.
inline constexpr EFI_GUID HddSecurityReadyProtocol = "1FD29BE6-70D0-42A4-A6E7-E5D10E6AC376"_guid;
/// Installed after the first arrival, and reinstalled after each later one.
inline constexpr EFI_GUID HddSecurityChangedMarker = "6DE538E4-E391-4881-806C-C8F966FBEE35"_guid;

}  // namespace platform
