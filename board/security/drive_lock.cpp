#include "board/security/drive_lock.h"

#include <sha2.h>

#include <list>

#include "board/switches.h"
#include "platform/hdd_security.h"
#include "uefi/device_path.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/protocol/block_io.h"
#include "uefi/protocol/disk_info.h"

namespace board {
namespace {

using platform::HddPasswordType;
using platform::HddSecurityProtocol;
using Digest = DriveLockState::Digest;

Digest DigestOf(const uint8_t* password) {
  Digest digest;
  SHA2_CTX context;
  SHA256Init(&context);
  SHA256Update(&context, password, sizeof(platform::HddPassword));
  SHA256Final(digest.data(), &context);
  return digest;
}

class DriveLock : HddSecurityProtocol {
 public:
  DriveLock(EFI_HANDLE disk, uint16_t port, EFI_BLOCK_IO_PROTOCOL& block_io)
      : HddSecurityProtocol(Services()),
        disk_(disk),
        variable_name_(uefi::Format(u"DriveLock%d", port)),
        state_(variable().ReadAs<DriveLockState>().value_or({})),
        block_io_(block_io),
        unlocked_block_io_(block_io) {}

  EFI_STATUS Start(EFI_DISK_INFO_PROTOCOL& info) {
    uint32_t size = sizeof(identity_);
    RETURN_IF_ERROR(info.Identify(&info, identity_, &size));
    identify_data = identity_;
    if (enabled()) Lock();
    RETURN_IF_ERROR(uefi::Install<HddSecurityProtocol>(disk_, this));
    return uefi::InstallMarker(disk_, platform::kHddArrivalGuid);
  }

 private:
  /// After this many wrong passwords a drive takes none until the next power-on.
  static constexpr int kAttempts = 5;

  static DriveLock& Of(HddSecurityProtocol* self) { return *static_cast<DriveLock*>(self); }

  static HddSecurityProtocol Services() {
    HddSecurityProtocol services{};
    services.bus = platform::HddBus::Ahci;
    services.GetStatus = [](Self* self, uint16_t* status) {
      *status = Of(self).Status();
      return EFI_SUCCESS;
    };
    services.SetPassword = [](Self* self, HddPasswordType type, const uint8_t* password, uint16_t) {
      return Of(self).Change(type, DigestOf(password));
    };
    services.Unlock = [](Self* self, HddPasswordType type, const uint8_t* password) {
      RETURN_IF_ERROR(Of(self).Verify(type, password));
      Of(self).Open();
      return EFI_SUCCESS;
    };
    services.ClearPassword = [](Self* self, HddPasswordType type, const uint8_t* password) {
      RETURN_IF_ERROR(Of(self).Verify(type, password));
      return Of(self).Change(type, {});
    };
    services.Freeze = [](Self* self) {
      Of(self).frozen_ = true;
      return EFI_SUCCESS;
    };
    services.GetSecurityWord = [](Self* self, uint32_t* word) {
      *word = kMasterPasswordUsable | (Of(self).frozen_ ? 0 : kUserPasswordUsable);
      return EFI_SUCCESS;
    };
    return services;
  }

  uefi::Variable variable() const {
    return {variable_name_.c_str(), kBoardGuid, uefi::kStoredBoot};
  }
  bool enabled() const { return state_.user != Digest{}; }

  uint16_t Status() const {
    return kSupported | (enabled() ? kEnabled : 0) | (locked_ ? kLocked : 0) |
           (frozen_ ? kFrozen : 0) | (attempts_left_ == 0 ? kAttemptsExhausted : 0);
  }

  EFI_STATUS Verify(HddPasswordType type, const uint8_t* password) {
    if (frozen_ || attempts_left_ == 0) return EFI_ACCESS_DENIED;
    if (DigestOf(password) == (type == HddPasswordType::User ? state_.user : state_.master))
      return EFI_SUCCESS;
    --attempts_left_;
    return EFI_ACCESS_DENIED;
  }

  EFI_STATUS Change(HddPasswordType type, const Digest& digest) {
    if (locked_ || frozen_) return EFI_ACCESS_DENIED;
    DriveLockState changed = state_;
    (type == HddPasswordType::User ? changed.user : changed.master) = digest;
    RETURN_IF_ERROR(variable().WriteAs(changed));
    state_ = changed;
    return EFI_SUCCESS;
  }

  void Lock() {
    locked_ = true;
    gBS->DisconnectController(disk_, nullptr, nullptr);
    const auto refuse = [](auto*, uint32_t, EFI_LBA, size_t, auto*) { return EFI_DEVICE_ERROR; };
    block_io_.ReadBlocks = refuse;
    block_io_.WriteBlocks = refuse;
  }

  void Open() {
    locked_ = false;
    block_io_ = unlocked_block_io_;
  }

  EFI_HANDLE disk_;
  std::u16string variable_name_;
  DriveLockState state_;
  EFI_BLOCK_IO_PROTOCOL& block_io_;
  EFI_BLOCK_IO_PROTOCOL unlocked_block_io_;
  uint8_t identity_[512] = {};
  bool locked_ = false;
  bool frozen_ = false;
  int attempts_left_ = kAttempts;
};

std::list<DriveLock> locks;

}  // namespace

EFI_STATUS InstallDriveLocks() {
  for (EFI_HANDLE disk : uefi::HandlesWith<EFI_DISK_INFO_PROTOCOL>()) {
    auto* block_io = uefi::ProtocolOn<EFI_BLOCK_IO_PROTOCOL>(disk);
    const auto sata = uefi::DevicePath::Of(disk).Find<uefi::SataNode>();
    if (!sata || !block_io || block_io->Media->RemovableMedia ||
        uefi::HasProtocol(disk, HddSecurityProtocol::kGuid))
      continue;
    RETURN_IF_ERROR(locks.emplace_back(disk, sata->port, *block_io)
                        .Start(*uefi::ProtocolOn<EFI_DISK_INFO_PROTOCOL>(disk)));
  }
  return EFI_SUCCESS;
}

}  // namespace board
