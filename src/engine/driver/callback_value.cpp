#include "engine/driver/callback_value.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "engine/support_routines.h"
#include "uefi/text.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;
using ifr::Op;
using ifr::ValueType;

ValueType TypeOf(Opcode question) {
  switch (question.op()) {
    case Op::OneOf:
    case Op::Numeric: return question.As<ifr::Numeric>()->type();
    case Op::CheckBox: return ValueType::Boolean;
    case Op::Password:
    case Op::String: return ValueType::String;
    case Op::Date: return ValueType::Date;
    case Op::Time: return ValueType::Time;
    case Op::OrderedList: return ValueType::Buffer;
    case Op::Ref: return ValueType::Ref;
    default: return ValueType::Other;
  }
}

}  // namespace

CallbackValue::CallbackValue(const ControlInfo& control, Bytes value)
    : strings_(control.handle), type_(TypeOf(control.opcode)), original_(std::move(value)) {
  if (const auto action = control.opcode.As<ifr::Action>()) {
    get()->string = action->config.value_or(0);
  } else if (type_ == ValueType::String) {
    std::u16string text = uefi::WideTextIn(original_);
    carrier_ = get()->string = NewStringAllLanguages(strings_, text);
    ZeroAndFreeString(text);
  } else {
    cells_.resize(original_.size() / sizeof(EFI_IFR_TYPE_VALUE) + 1);
    std::copy(original_.begin(), original_.end(), reinterpret_cast<uint8_t*>(get()));
  }
}

CallbackValue::~CallbackValue() {
  uefi::Wipe(original_);
  if (carrier_ && *this) AddHiiStringAllLanguages(strings_, *carrier_, u"");
}

CallbackValue::operator bool() const { return carrier_ != kNoString; }

std::optional<Bytes> CallbackValue::Changed() const {
  if (carrier_) return ChangedText();
  Bytes value = uefi::ToBytes(uefi::ElementBytes(cells_).first(original_.size()));
  if (value == original_) return std::nullopt;
  return value;
}

std::optional<Bytes> CallbackValue::ChangedText() const {
  std::optional<std::u16string> text = GetHiiString(strings_, cells_[0].string);
  if (!text) return std::nullopt;
  std::u16string given = uefi::WideTextIn(original_);

  std::optional<Bytes> field;
  if (*text != given) {
    field.emplace(original_.size());
    const uefi::ByteView bytes = uefi::ElementBytes(*text);
    std::copy_n(bytes.begin(), std::min(bytes.size(), field->size()), field->begin());
  }
  ZeroAndFreeString(*text);
  ZeroAndFreeString(given);
  return field;
}

}  // namespace engine
