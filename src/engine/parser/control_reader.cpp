#include "engine/parser/control_reader.h"

#include <algorithm>

#include "engine/ifr/accessors.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;

constexpr EFI_GUID kCheckboxExtensionGuid = "7FDE1BF0-D936-4E50-AEF6-56A16D461CB6"_guid;

constexpr unsigned kRefreshTicksPerSecond = 5;

/// The bytes that a question takes in its variable. The options of an ordered list give the width
/// of its containers.
size_t StoredWidth(Opcode question) {
  const auto list = question.As<ifr::OrderedList>();
  if (!list) return IfrGetStorageWidth(question);
  size_t element_width = 1;
  for (Opcode inner : question.Scope()) {
    const auto option = inner.As<ifr::Option>();
    if (!option || option->type > ifr::ValueType::Uint64) continue;
    element_width = ifr::ValueWidth(option->type);
    break;
  }
  return list->max_containers * element_width;
}

/// Collects the defaults that the opcodes of a question's scope give.
class DefaultsReader {
 public:
  DefaultsReader(const ParseContext& context, ControlInfo& control, size_t stored_width)
      : context_(context), control_(control), stored_width_(stored_width) {}

  void ReadCheckbox(const ifr::CheckBox& checkbox) {
    control_.standard_default = {(checkbox.flags & ifr::kCheckBoxDefault) != 0};
    control_.manufacturing_default = {(checkbox.flags & ifr::kCheckBoxDefaultMfg) != 0};
  }

  void ReadOption(Opcode opcode, const ifr::Option& option) {
    if (!(option.flags & (ifr::kOptionDefault | ifr::kOptionDefaultMfg))) return;
    const Bytes value = Fit(ReadIfrTypedValue(opcode), option.type);
    if (value.empty()) return;
    if (option.flags & ifr::kOptionDefault) control_.standard_default = value;
    if (option.flags & ifr::kOptionDefaultMfg) control_.manufacturing_default = value;
  }

  void ReadDefault(Opcode opcode, const ifr::Default& given) {
    Bytes value;
    if (opcode.opens_scope() && given.type > ifr::ValueType::Buffer) {
      control_.default_is_expression = true;
    } else {
      value = Fit(ReadIfrTypedValue(opcode), given.type);
      if (value.empty() && given.type == ifr::ValueType::Other) {
        control_.default_is_expression = true;
      }
    }
    if (!value.empty()) {
      if (given.store == ifr::kStandardDefaults) control_.standard_default = value;
      if (given.store == ifr::kManufacturingDefaults) control_.manufacturing_default = value;
    }
    control_.store_defaults.push_back({given.store, std::move(value)});
  }

  /// A default that only one of the two stores gives is zero in the other.
  void Finish() {
    const size_t width =
        std::max(control_.standard_default.size(), control_.manufacturing_default.size());
    control_.standard_default.resize(width);
    control_.manufacturing_default.resize(width);
  }

 private:
  /// The value as the question would store it, so that no default reaches a neighbour's bytes.
  Bytes Fit(Bytes value, ifr::ValueType type) const {
    if (value.empty()) return value;
    switch (control_.opcode.op()) {
      case Op::Ref: return type == ifr::ValueType::Ref ? value : Bytes();
      case Op::OrderedList:
        if (type != ifr::ValueType::Buffer) return {};
        value.resize(std::min(value.size(), stored_width_));
        return value;
      case Op::String:
      case Op::Password:
        if (type == ifr::ValueType::String) value = TextOf(value);
        break;
      default: break;
    }
    value.resize(stored_width_);
    return value;
  }

  Bytes TextOf(const Bytes& string_id) const {
    const auto id = static_cast<uint16_t>(uefi::LoadLittleEndian(string_id));
    return uefi::ToBytes(uefi::ElementBytes(context_.host.GetString(context_.entry.handle, id)));
  }

  const ParseContext& context_;
  ControlInfo& control_;
  size_t stored_width_;
};

void ReadQuestionScope(const ParseContext& context, ControlInfo& control, size_t stored_width) {
  DefaultsReader defaults(context, control, stored_width);
  if (const auto checkbox = control.opcode.As<ifr::CheckBox>()) defaults.ReadCheckbox(*checkbox);

  for (Opcode inner : control.opcode.Scope()) {
    if (const auto option = inner.As<ifr::Option>()) {
      defaults.ReadOption(inner, *option);
    } else if (const auto given = inner.As<ifr::Default>()) {
      defaults.ReadDefault(inner, *given);
    } else if (const auto refresh = inner.As<ifr::Refresh>()) {
      control.refresh_interval = static_cast<uint8_t>(
          std::min<unsigned>(refresh->seconds * kRefreshTicksPerSecond, UINT8_MAX));
    } else if (const auto device = inner.As<ifr::StoreDevice>()) {
      if (control.device_path == 0) control.device_path = device->device_path;
    } else if (inner.op() == Op::RefreshId) {
      control.has_refresh_id = true;
    } else if (inner.op() == Op::Locked) {
      control.read_only = true;
    }
  }
  defaults.Finish();
}

void ReadQuestionFields(const ParseContext& context, VariableStores& stores,
                        const ifr::Question& question, ControlInfo& control) {
  const Opcode opcode = control.opcode;
  const size_t stored_width = StoredWidth(opcode);
  control.question_id = question.id;
  control.read_only = control.read_only || (question.flags & ifr::kQuestionReadOnly);
  control.interactive = question.flags & ifr::kQuestionCallback;
  control.reset_required = question.flags & ifr::kQuestionResetRequired;

  const auto date_time = opcode.As<ifr::DateTime>();
  if (date_time && date_time->storage() == ifr::DateTimeStorage::Clock) {
    control.refresh_interval = kRefreshTicksPerSecond;
  }
  ReadQuestionScope(context, control, stored_width);

  if (const auto reference = opcode.As<ifr::Ref>()) {
    control.width = control.DefaultWidth();
    control.destination_question = reference->question.value_or(0);
    return;
  }
  const auto list = opcode.As<ifr::OrderedList>();
  control.width = list ? list->max_containers
                       : static_cast<uint16_t>(std::min<size_t>(stored_width, UINT16_MAX));
  control.variable = stores.Bind(question, stored_width);
  if (!control.HasStorage()) control.own_value = control.standard_default;
}

}  // namespace

EngineControlType GetCheckboxControlType(Opcode checkbox) {
  for (Opcode inner : checkbox.Scope()) {
    const auto guided = inner.As<ifr::Guided>();
    if (inner.op() == Op::Guid && guided && guided->guid == kCheckboxExtensionGuid) {
      return EngineControlType::ExtendedCheckbox;
    }
  }
  return EngineControlType::Checkbox;
}

std::optional<EngineControlType> ControlTypeOf(Opcode opcode) {
  switch (opcode.op()) {
    case Op::Subtitle: return EngineControlType::Subtitle;
    case Op::Text: return EngineControlType::Text;
    case Op::OneOf: return EngineControlType::OneOf;
    case Op::CheckBox: return GetCheckboxControlType(opcode);
    case Op::Numeric: return EngineControlType::Numeric;
    case Op::Password: return EngineControlType::Password;
    case Op::Action: return EngineControlType::Action;
    case Op::ResetButton: return EngineControlType::ResetButton;
    case Op::Ref: return EngineControlType::Submenu;
    case Op::Date: return EngineControlType::Date;
    case Op::Time: return EngineControlType::Time;
    case Op::String: return EngineControlType::String;
    case Op::OrderedList: return EngineControlType::OrderedList;
    case Op::Rule: return EngineControlType::Rule;
    case Op::InconsistentIf: return EngineControlType::InconsistentIf;
    case Op::NoSubmitIf: return EngineControlType::NoSubmitIf;
    case Op::Locked:
    case Op::ModalTag: return EngineControlType::None;
    default: return std::nullopt;
  }
}

void ReadControl(const ParseContext& context, VariableStores& stores, ControlInfo& control) {
  const Opcode opcode = control.opcode;
  if (const auto statement = opcode.As<ifr::Statement>()) {
    control.prompt = statement->prompt;
    if (opcode.op() != Op::Subtitle) control.help = statement->help;
  }
  if (const auto question = opcode.As<ifr::Question>()) {
    ReadQuestionFields(context, stores, *question, control);
  } else if (const auto button = opcode.As<ifr::ResetButton>()) {
    control.question_id = button->defaults;
  } else if (const auto rule = opcode.As<ifr::Rule>()) {
    control.question_id = rule->id;
    control.condition = opcode.Next();
  }
  control.control_key = control.question_id;
  control.second_key = control.prompt;
}

}  // namespace engine
