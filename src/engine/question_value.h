#pragma once

// A question's value wherever it lives: in a slice of a cached variable or, for a question without
// storage, with the control. Prefer these to ReadControlValue when you hold a control.

#include <span>

#include "engine/variable_cache.h"

namespace engine {

/// Fills `value` with the question's value, and with zeros beyond what there is.
EFI_STATUS ReadQuestion(const ControlInfo& control, std::span<uint8_t> value,
                        ValueSource source = ValueSource::Current);

/// WriteControlValue for the question.
EFI_STATUS WriteQuestion(const ControlInfo& control, std::span<const uint8_t> value);

/// The value of a one-of, numeric or checkbox; 0 when it cannot be read.
uint64_t ReadQuestionNumber(const ControlInfo& control, ValueSource source = ValueSource::Current);

/// Writes as many low bytes of `number` as the one-of, numeric or checkbox is wide.
EFI_STATUS WriteQuestionNumber(const ControlInfo& control, uint64_t number);

}  // namespace engine
