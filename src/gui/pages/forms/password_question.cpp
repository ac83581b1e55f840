#include "gui/pages/forms/password_question.h"

#include <algorithm>

#include "engine/driver/callbacks.h"
#include "engine/ifr/accessors.h"
#include "engine/password_store.h"
#include "engine/question_value.h"
#include "post/security/hdd_security.h"
#include "post/security/passwords.h"
#include "uefi/byte_reader.h"
#include "uefi/scope.h"

namespace gui {
namespace {

/// The text as another driver's store keeps it: in the clear, padded with zeros.
engine::Bytes PlainField(std::u16string_view text, size_t size) {
  engine::Bytes field(size);
  const uefi::ByteView bytes = uefi::ElementBytes(text);
  std::copy_n(bytes.begin(), std::min(bytes.size(), size), field.begin());
  return field;
}

}  // namespace

engine::Bytes PasswordQuestion::ReadField() const {
  engine::Bytes field(engine::IfrGetStorageWidth(control_.opcode));
  engine::ReadQuestion(control_, field);
  return field;
}

bool PasswordQuestion::IsInstalled() const {
  if (IsOnDrive())
    return !EFI_ERROR(post::CheckHddPasswordEntry(control_, {}, post::VerifyEntry::No));
  engine::Bytes field = ReadField();
  const bool installed = uefi::ReadAt<char16_t>(field).value_or(0) != 0;
  uefi::Wipe(field);
  return installed;
}

bool PasswordQuestion::Matches(std::u16string_view typed) const {
  if (IsOnDrive())
    return !EFI_ERROR(post::CheckHddPasswordEntry(control_, typed, post::VerifyEntry::Yes));
  if (engine::IsPasswordStoreControl(control_)) return post::VerifyPassword(typed, ReadField());

  engine::Bytes field = ReadField();
  engine::Bytes expected =
      PlainField(typed, std::min(field.size(), (typed.size() + 1) * sizeof(char16_t)));
  const bool matches = std::equal(expected.begin(), expected.end(), field.begin());
  uefi::Wipe(field);
  uefi::Wipe(expected);
  return matches;
}

PasswordCheck PasswordQuestion::Change(std::u16string_view current, std::u16string_view wanted,
                                       std::u16string_view confirmation) const {
  if (current.empty()) {
    if (IsInstalled()) return PasswordCheck::Invalid;
  } else {
    if (!Matches(current)) return PasswordCheck::WrongCurrentPassword;
    if (wanted.empty() && confirmation.empty() && !IsOnDrive())
      return PasswordCheck::ClearRequested;
  }
  const bool fits = wanted.size() >= engine::IfrGetMinimum(control_.opcode) &&
                    wanted.size() <= engine::IfrGetMaximum(control_.opcode);
  return fits && wanted == confirmation && Store(wanted) ? PasswordCheck::Accepted
                                                         : PasswordCheck::Invalid;
}

EFI_STATUS PasswordQuestion::Write(std::u16string_view password) const {
  if (IsOnDrive()) return post::SetHddPasswordFromControl(control_, password);
  const size_t size = engine::IfrGetStorageWidth(control_.opcode);
  engine::Bytes field = engine::IsPasswordStoreControl(control_)
                            ? engine::EncodePasswordCopy(password, size)
                            : PlainField(password, size);
  const EFI_STATUS status = engine::WriteQuestion(control_, field);
  uefi::Wipe(field);
  return status;
}

bool PasswordQuestion::Store(std::u16string_view password) const {
  const uefi::ScopeExit forget([] {
    engine::SavePendingValue(nullptr, {});
    engine::SavePreviousValue(nullptr);
  });
  engine::SavePendingValue(&control_, uefi::ElementBytes(password));
  engine::SavePreviousValue(&control_);
  if (EFI_ERROR(Write(password))) return false;
  post::RefreshHddSecurityPage();
  if (!control_.interactive) return true;

  // A driver can take back what went into the cache, but not what a drive has been given.
  const EFI_STATUS status = engine::CallControlCallback(control_, engine::CallbackAction::Changing);
  return IsOnDrive() || !EFI_ERROR(status) || status == EFI_NOT_FOUND;
}

}  // namespace gui
