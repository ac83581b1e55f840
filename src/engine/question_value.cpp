#include "engine/question_value.h"

#include <algorithm>

#include "engine/ifr/accessors.h"

namespace engine {
namespace {

EFI_STATUS KeepWithControl(const ControlInfo& control, uefi::ByteView value) {
  if (value.empty()) return EFI_INVALID_PARAMETER;
  control.own_value = uefi::ToBytes(value);
  return EFI_SUCCESS;
}

size_t NumberWidth(const ControlInfo& control) {
  return std::min(IfrGetStorageWidth(control.opcode), sizeof(uint64_t));
}

}  // namespace

EFI_STATUS ReadQuestion(const ControlInfo& control, std::span<uint8_t> value, ValueSource source) {
  if (control.HasStorage()) {
    return ReadControlValue(control.variable, IfrGetVarOffset(control), value, source);
  }
  const Bytes& kept = source == ValueSource::Current ? control.own_value : control.standard_default;
  std::ranges::fill(value, 0);
  std::copy_n(kept.begin(), std::min(kept.size(), value.size()), value.begin());
  return value.empty() ? EFI_INVALID_PARAMETER : EFI_SUCCESS;
}

EFI_STATUS WriteQuestion(const ControlInfo& control, std::span<const uint8_t> value) {
  if (!control.HasStorage()) return KeepWithControl(control, value);
  return WriteControlValue(control.variable, IfrGetVarOffset(control), value);
}

uint64_t ReadQuestionNumber(const ControlInfo& control, ValueSource source) {
  uint64_t number = 0;
  ReadQuestion(control, uefi::MutableBytesOf(number).first(NumberWidth(control)), source);
  return number;
}

EFI_STATUS WriteQuestionNumber(const ControlInfo& control, uint64_t number) {
  return WriteQuestion(control, uefi::BytesOf(number).first(NumberWidth(control)));
}

}  // namespace engine
