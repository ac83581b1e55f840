#include "uefi/ifr_opcode.h"

#include "uefi/byte_reader.h"

namespace uefi::ifr {
namespace {

constexpr size_t kGuidSize = sizeof(EFI_GUID);
constexpr size_t kStatementSize = 4;
constexpr size_t kQuestionSize = kStatementSize + 7;
constexpr size_t kFormMethodSize = sizeof(StringId) + kGuidSize;
constexpr uint8_t kClassGuidCountMask = 0x03;

/// Takes an opcode's fields in order. Those that the opcode is too short for read as 0.
class FieldReader : public ByteReader {
 public:
  explicit FieldReader(Opcode opcode, size_t skip = 0) : ByteReader(opcode.bytes()) {
    Skip(kOpcodeHeaderSize + skip);
  }

  uint64_t Integer(size_t width) { return LoadLittleEndian(Take(width)); }
  ValueType Type() { return Read<ValueType>(); }
  EFI_GUID Guid() { return Read<EFI_GUID>(); }

  /// A field that only the longer forms of the opcode have.
  template <typename T>
  std::optional<T> Optional() {
    const T value = Read<T>();
    return ok() ? std::optional(value) : std::nullopt;
  }

  std::string_view Name() const {
    const std::string_view text(reinterpret_cast<const char*>(Rest().data()), remaining());
    return text.substr(0, text.find('\0'));
  }
};

/// How many bytes the opcode needs behind its header, by what its first fields say.
size_t RequiredFieldSize(Opcode opcode) {
  switch (opcode.op()) {
    case Op::FormSet: return kGuidSize + 4;
    case Op::Form: return 4;
    case Op::FormMap: return sizeof(FormId) + kFormMethodSize;
    case Op::Subtitle: return kStatementSize;
    case Op::Text:
    case Op::ResetButton: return kStatementSize + 2;
    case Op::Action:
    case Op::Ref: return kQuestionSize;
    case Op::CheckBox:
    case Op::Date:
    case Op::Time: return kQuestionSize + 1;
    case Op::OrderedList: return kQuestionSize + 2;
    case Op::String: return kQuestionSize + 3;
    case Op::Password: return kQuestionSize + 4;
    case Op::OneOf:
    case Op::Numeric: return kQuestionSize + 1 + 3 * opcode.As<Numeric>()->width();
    case Op::OneOfOption: return 4 + ValueWidth(opcode.As<Option>()->type);
    case Op::Default: return 3 + ValueWidth(opcode.As<Default>()->type);
    case Op::VarStore: return kGuidSize + 4;
    case Op::VarStoreNameValue: return 2 + kGuidSize;
    case Op::VarStoreEfi: return 2 + kGuidSize + 4;
    case Op::Guid:
    case Op::RefreshId: return kGuidSize;
    case Op::EqIdValList: return 4 + sizeof(uint16_t) * FieldReader(opcode, 2).U16();
    case Op::Uint64: return 8;
    case Op::Get:
    case Op::Set: return 5;
    case Op::EqIdVal:
    case Op::EqIdId:
    case Op::Uint32: return 4;
    case Op::InconsistentIf:
    case Op::NoSubmitIf:
    case Op::QuestionRef1:
    case Op::StringRef1:
    case Op::VarStoreDevice:
    case Op::Uint16: return 2;
    case Op::Rule:
    case Op::RuleRef:
    case Op::Refresh:
    case Op::ToString:
    case Op::Find:
    case Op::Span:
    case Op::Uint8: return 1;
    default: return 0;
  }
}

}  // namespace

Opcode Opcode::First(std::span<const uint8_t> stream) {
  if (stream.size() < kOpcodeHeaderSize) return {};
  const Opcode opcode(stream.data(), stream.data() + stream.size());
  if (opcode.length() > stream.size()) return {};
  if (opcode.length() < kOpcodeHeaderSize + RequiredFieldSize(opcode)) return {};
  return opcode;
}

Opcode Opcode::InPackage(std::span<const uint8_t> package, size_t offset) {
  if (offset < kPackageHeaderSize || offset > package.size()) return {};
  return First(package.subspan(offset));
}

Opcode Opcode::Last() const {
  size_t depth = opens_scope() ? 1 : 0;
  Opcode at = *this;
  while (at && depth > 0) {
    at = at.Next();
    if (at.opens_scope()) ++depth;
    if (at.op() == Op::End) --depth;
  }
  return at;
}

std::span<const uint8_t> Opcode::Extent() const {
  const Opcode last = Last();
  if (!last) return {};
  return {at_, last.at_ + last.length()};
}

OpcodeRange Opcode::Scope() const {
  return {opens_scope() ? Next() : Opcode(), OpcodeRange::Nested::Enter};
}

OpcodeRange Opcode::Children() const {
  return {opens_scope() ? Next() : Opcode(), OpcodeRange::Nested::Skip};
}

Opcode Opcode::FindInScope(Op wanted) const {
  for (Opcode inner : Scope()) {
    if (inner.op() == wanted) return inner;
  }
  return {};
}

OpcodeRange::Iterator::Iterator(Opcode first, Nested nested)
    : current_(first.op() == Op::End ? Opcode() : first), nested_(nested) {}

OpcodeRange::Iterator& OpcodeRange::Iterator::operator++() {
  if (nested_ == Nested::Enter && current_.opens_scope()) ++depth_;
  current_ = nested_ == Nested::Enter ? current_.Next() : current_.NextSibling();
  if (current_.op() != Op::End) return *this;
  if (depth_ == 0) {
    current_ = {};
  } else {
    --depth_;
  }
  return *this;
}

bool IsWellFormedPackage(std::span<const uint8_t> package) {
  ByteReader header(package);
  const size_t length = header.U24();
  if (header.U8() != kFormsPackageType || length > package.size()) return false;

  size_t consumed = kPackageHeaderSize;
  size_t depth = 0;
  for (Opcode at = Opcode::InPackage(package.first(length)); at; at = at.Next()) {
    if (at.opens_scope()) ++depth;
    if (at.op() == Op::End && depth-- == 0) return false;
    consumed += at.length();
  }
  return consumed == length && depth == 0;
}

template <>
std::optional<FormSet> Opcode::As() const {
  if (op() != Op::FormSet) return std::nullopt;
  FieldReader in(*this);
  FormSet form_set{in.Guid(), in.U16(), in.U16(), std::nullopt};
  if (in.U8() & kClassGuidCountMask) form_set.first_class = in.Optional<EFI_GUID>();
  return form_set;
}

template <>
std::optional<Form> Opcode::As() const {
  if (!IsForm(op())) return std::nullopt;
  FieldReader in(*this);
  const FormId id = in.U16();
  const Form first{id, FieldReader(in).U16(), false};
  while (op() == Op::FormMap && in.remaining() >= kFormMethodSize) {
    const StringId title = in.U16();
    if (in.Guid() == kStandardFormMethod) return Form{id, title, true};
  }
  return first;
}

template <>
std::optional<Statement> Opcode::As() const {
  if (!IsQuestion(op()) && !IsOneOf(op(), {Op::Subtitle, Op::Text, Op::ResetButton})) {
    return std::nullopt;
  }
  FieldReader in(*this);
  return Statement{in.U16(), in.U16()};
}

template <>
std::optional<Numeric> Opcode::As() const {
  if (op() != Op::Numeric && op() != Op::OneOf) return std::nullopt;
  FieldReader in(*this, kQuestionSize);
  Numeric numeric{in.U8(), 0, 0, 0};
  numeric.minimum = in.Integer(numeric.width());
  numeric.maximum = in.Integer(numeric.width());
  numeric.step = in.Integer(numeric.width());
  return numeric;
}

template <>
std::optional<TextField> Opcode::As() const {
  FieldReader in(*this, kQuestionSize);
  if (op() == Op::Password) return TextField{in.U16(), in.U16()};
  if (op() == Op::String) return TextField{in.U8(), in.U8()};
  return std::nullopt;
}

template <>
std::optional<Store> Opcode::As() const {
  FieldReader in(*this);
  if (op() == Op::VarStoreEfi) return Store{in.U16(), in.Guid(), in.U32(), in.U16(), in.Name()};
  if (op() == Op::VarStoreNameValue) return Store{in.U16(), in.Guid(), 0, 0, {}};
  if (op() != Op::VarStore) return std::nullopt;
  const EFI_GUID guid = in.Guid();
  return Store{in.U16(), guid, 0, in.U16(), in.Name()};
}

template <>
std::optional<Comparison> Opcode::As() const {
  if (op() != Op::EqIdVal && op() != Op::EqIdValList) return std::nullopt;
  FieldReader in(*this);
  const QuestionId question = in.U16();
  const size_t count = op() == Op::EqIdValList ? in.U16() : 1;
  return Comparison{question, in.Take(count * sizeof(uint16_t))};
}

template <>
std::optional<Constant> Opcode::As() const {
  if (op() < Op::Uint8 || op() > Op::Uint64) return std::nullopt;
  const auto type = static_cast<ValueType>(static_cast<int>(op()) - static_cast<int>(Op::Uint8));
  return Constant{type, FieldReader(*this).Integer(ValueWidth(type))};
}

template <>
std::optional<Operand> Opcode::As() const {
  FieldReader in(*this);
  if (IsOneOf(op(), {Op::QuestionRef1, Op::StringRef1})) return Operand{in.U16()};
  if (IsOneOf(op(), {Op::ToString, Op::Find, Op::Span})) return Operand{in.U8()};
  return std::nullopt;
}

template <>
std::optional<Text> Opcode::As() const {
  if (op() != Op::Text) return std::nullopt;
  FieldReader in(*this);
  return Text{in.U16(), in.U16(), in.U16()};
}

template <>
std::optional<ResetButton> Opcode::As() const {
  if (op() != Op::ResetButton) return std::nullopt;
  FieldReader in(*this);
  return ResetButton{in.U16(), in.U16(), in.U16()};
}

template <>
std::optional<Question> Opcode::As() const {
  if (!IsQuestion(op())) return std::nullopt;
  FieldReader in(*this);
  return Question{in.U16(), in.U16(), in.U16(), in.U16(), in.U16(), in.U8()};
}

template <>
std::optional<CheckBox> Opcode::As() const {
  if (op() != Op::CheckBox) return std::nullopt;
  FieldReader in(*this, kQuestionSize);
  return CheckBox{in.U8()};
}

template <>
std::optional<DateTime> Opcode::As() const {
  if (op() != Op::Date && op() != Op::Time) return std::nullopt;
  FieldReader in(*this, kQuestionSize);
  return DateTime{in.U8()};
}

template <>
std::optional<OrderedList> Opcode::As() const {
  if (op() != Op::OrderedList) return std::nullopt;
  FieldReader in(*this, kQuestionSize);
  return OrderedList{in.U8(), in.U8()};
}

template <>
std::optional<Action> Opcode::As() const {
  if (op() != Op::Action) return std::nullopt;
  FieldReader in(*this, kQuestionSize);
  return Action{in.Optional<uint16_t>()};
}

template <>
std::optional<Ref> Opcode::As() const {
  if (op() != Op::Ref) return std::nullopt;
  FieldReader in(*this, kQuestionSize);
  return Ref{in.Optional<uint16_t>(), in.Optional<uint16_t>(), in.Optional<EFI_GUID>(),
             in.Optional<uint16_t>()};
}

template <>
std::optional<Option> Opcode::As() const {
  if (op() != Op::OneOfOption) return std::nullopt;
  FieldReader in(*this);
  return Option{in.U16(), in.U8(), in.Type(), in.Rest()};
}

template <>
std::optional<Default> Opcode::As() const {
  if (op() != Op::Default) return std::nullopt;
  FieldReader in(*this);
  return Default{in.U16(), in.Type(), in.Rest()};
}

template <>
std::optional<StoreDevice> Opcode::As() const {
  if (op() != Op::VarStoreDevice) return std::nullopt;
  FieldReader in(*this);
  return StoreDevice{in.U16()};
}

template <>
std::optional<Check> Opcode::As() const {
  if (!IsCheck(op())) return std::nullopt;
  FieldReader in(*this);
  return Check{in.U16()};
}

template <>
std::optional<Rule> Opcode::As() const {
  if (op() != Op::Rule && op() != Op::RuleRef) return std::nullopt;
  FieldReader in(*this);
  return Rule{in.U8()};
}

template <>
std::optional<Refresh> Opcode::As() const {
  if (op() != Op::Refresh) return std::nullopt;
  FieldReader in(*this);
  return Refresh{in.U8()};
}

template <>
std::optional<Guided> Opcode::As() const {
  if (op() != Op::Guid && op() != Op::RefreshId) return std::nullopt;
  FieldReader in(*this);
  return Guided{in.Guid(), in.Rest()};
}

template <>
std::optional<QuestionPair> Opcode::As() const {
  if (op() != Op::EqIdId) return std::nullopt;
  FieldReader in(*this);
  return QuestionPair{in.U16(), in.U16()};
}

template <>
std::optional<ForeignQuestion> Opcode::As() const {
  if (op() != Op::QuestionRef3) return std::nullopt;
  FieldReader in(*this);
  return ForeignQuestion{in.Optional<uint16_t>(), in.Optional<EFI_GUID>()};
}

template <>
std::optional<StoreAccess> Opcode::As() const {
  if (op() != Op::Get && op() != Op::Set) return std::nullopt;
  FieldReader in(*this);
  return StoreAccess{in.U16(), in.U16(), in.Type()};
}

}  // namespace uefi::ifr
