#pragma once

// The fields of a control's opcode. Each reader gives 0 for an opcode that lacks the field, and
// for no opcode.

#include <optional>
#include <vector>

#include "engine/records.h"

namespace engine {

uint16_t IfrGetHelpId(Opcode opcode);

/// The prompt of a question or RESET_BUTTON.
uint16_t IfrGetPromptId(Opcode opcode);

/// The title of a FORM or FORM_SET, or the text of a SUBTITLE.
uint16_t IfrGetTitleId(Opcode opcode);

/// The limits of a NUMERIC, or the lengths of a PASSWORD or STRING.
uint64_t IfrGetMinimum(Opcode opcode);
uint64_t IfrGetMaximum(Opcode opcode);
uint64_t IfrGetStep(Opcode opcode);

/// The bytes that the question takes in its variable; 0 for an ORDERED_LIST.
size_t IfrGetStorageWidth(Opcode opcode);

/// The offset of the question in its variable; 0 in a name/value store and without storage.
uint16_t IfrGetVarOffset(const ControlInfo& control);

/// The constant of a ONE_OF_OPTION or DEFAULT, as wide as its type. Empty for a type without a
/// constant, an expression, or a value cut short.
Bytes ReadIfrTypedValue(Opcode opcode);

struct ControlOption {
  uint16_t text = 0;
  uint64_t value = 0;
};

struct ControlOptions {
  /// The package list of the options' strings.
  EFI_HII_HANDLE handle = nullptr;
  std::vector<ControlOption> options;
  /// The question's identifier, if it asks for callbacks.
  std::optional<uint16_t> callback_question;
};

/// The options of a one-of or ordered list that are not suppressed, or the two of a checkbox.
ControlOptions GetControlOptions(const ControlInfo& control);

}  // namespace engine
