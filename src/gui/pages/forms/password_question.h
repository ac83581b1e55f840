#pragma once

#include <string_view>

#include "engine/records.h"

namespace gui {

enum class PasswordCheck : uint8_t {
  Accepted,
  /// The current password is right and no new one was given.
  ClearRequested,
  Invalid,
  WrongCurrentPassword,
};

/// A password question, wherever its password is kept: hashed in setup's own variable, on a drive,
/// or in another driver's store.
class PasswordQuestion {
 public:
  explicit PasswordQuestion(const engine::ControlInfo& control) : control_(control) {}

  bool IsInstalled() const;

  /// Checks what was typed and, if it is accepted, stores the new password.
  PasswordCheck Change(std::u16string_view current, std::u16string_view wanted,
                       std::u16string_view confirmation) const;

  /// Stores a password unchecked; an empty one clears. False when drive, store or driver refuses.
  bool Store(std::u16string_view password) const;

 private:
  bool IsOnDrive() const { return control_.variable == engine::var::kDriveSecurity; }
  engine::Bytes ReadField() const;
  bool Matches(std::u16string_view typed) const;
  EFI_STATUS Write(std::u16string_view password) const;

  const engine::ControlInfo& control_;
};

}  // namespace gui
