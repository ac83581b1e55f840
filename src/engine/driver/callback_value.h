#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/records.h"

namespace engine {

/// A question's value in the form that a driver's callback takes, and the way back from it.
class CallbackValue {
 public:
  /// No value, as FORM_OPEN has it.
  CallbackValue() = default;
  /// `value` is the question's value as stored, or the password as typed.
  CallbackValue(const ControlInfo& control, Bytes value);
  CallbackValue(const CallbackValue&) = delete;
  CallbackValue& operator=(const CallbackValue&) = delete;
  /// Empties the string that carried a text, which may be a password.
  ~CallbackValue();

  /// False when the string for a text could not be made.
  explicit operator bool() const;

  uefi::ifr::ValueType type() const { return type_; }
  EFI_IFR_TYPE_VALUE* get() { return cells_.data(); }

  const Bytes& original() const { return original_; }
  /// The value as the driver left it, if it changed it.
  std::optional<Bytes> Changed() const;

 private:
  std::optional<Bytes> ChangedText() const;

  EFI_HII_HANDLE strings_ = nullptr;
  uefi::ifr::ValueType type_ = uefi::ifr::ValueType::Undefined;
  Bytes original_;
  /// More than one only for a long ordered list.
  std::vector<EFI_IFR_TYPE_VALUE> cells_ = std::vector<EFI_IFR_TYPE_VALUE>(1);
  std::optional<uint16_t> carrier_;
};

}  // namespace engine
