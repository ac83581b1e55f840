#include "engine/ifr/control_copy.h"

#include "engine/conditions.h"
#include "uefi/byte_reader.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

// Where the edited fields lie in their opcodes.
constexpr size_t kLengthField = 1;
constexpr size_t kPromptField = 2;
constexpr size_t kHelpField = 4;
constexpr size_t kStoreInfoField = 10;

void AppendOption(Bytes& copy, const ControlOption& option, ifr::ValueType type, bool is_default) {
  constexpr size_t kFixedSize = 6;
  const size_t width = ifr::ValueWidth(type);
  const auto type_code = static_cast<uint8_t>(type);
  uefi::AppendValue(copy, Op::OneOfOption);
  copy.push_back(static_cast<uint8_t>(kFixedSize + width));
  uefi::AppendValue(copy, option.text);
  copy.push_back(is_default ? type_code | ifr::kOptionDefault : type_code);
  copy.push_back(type_code);
  uefi::Append(copy, uefi::BytesOf(option.value).first(width));
}

void AppendWithOptions(Bytes& copy, Opcode one_of, const ControlEdits& edits) {
  const size_t start = copy.size();
  uefi::Append(copy, one_of.bytes());
  copy[start + kLengthField] |= ifr::kScopeBit;
  const ifr::ValueType type = one_of.As<ifr::Numeric>()->type();
  for (size_t i = 0; i < edits.options->size(); ++i) {
    AppendOption(copy, (*edits.options)[i], type, i == edits.default_option);
  }
  uefi::AppendValue(copy, Op::End);
  copy.push_back(ifr::kOpcodeHeaderSize);
}

}  // namespace

void CloneControlIfr(ControlInfo& control, const ControlEdits& edits) {
  const Opcode opcode = control.opcode;
  if (!opcode) return;
  const bool has_condition = control.condition.Precedes(opcode);
  const uint8_t* start = has_condition ? control.condition.data() : opcode.data();

  Bytes copy(start, opcode.data());
  const size_t position = copy.size();
  if (edits.options && opcode.op() == Op::OneOf) {
    AppendWithOptions(copy, opcode, edits);
  } else {
    uefi::Append(copy, opcode.Extent());
  }

  const auto patch = [&](size_t offset, std::optional<uint16_t> value) {
    if (value) uefi::WriteAt(copy, offset, *value);
  };
  if (const auto special = FindConditionCompare(control)) {
    patch(special->compare.As<ifr::Comparison>()->values.data() - start, edits.key);
  }
  if (opcode.As<ifr::Question>()) patch(position + kStoreInfoField, edits.offset);
  if (opcode.As<ifr::Statement>()) {
    patch(position + kPromptField, edits.prompt);
    patch(position + kHelpField, edits.help);
  }

  control.prompt = edits.prompt.value_or(control.prompt);
  control.help = edits.help.value_or(control.help);
  control.ifr = std::make_shared<const Bytes>(std::move(copy));
  control.condition = has_condition ? Opcode::First(*control.ifr) : Opcode();
  control.opcode = Opcode::First(std::span(*control.ifr).subspan(position));
}

}  // namespace engine
