// The UEFI standard's Internal Forms Representation: opcode numbers, flags, value types, and the
// fields of each opcode as plain structs. `uefi/ifr_opcode.h` reads them out of a forms package.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "uefi/base.h"

/// The value that a driver's callback is given. A buffer starts here too, and may be longer.
union EFI_IFR_TYPE_VALUE {
  uint8_t bytes[24];
  uint8_t u8;
  uint16_t u16;
  uint32_t u32;
  uint64_t u64;
  bool b;
  struct {
    uint8_t Hour, Minute, Second;
  } time;
  struct {
    uint16_t Year;
    uint8_t Month, Day;
  } date;
  EFI_STRING_ID string;
};

namespace uefi::ifr {

using StringId = uint16_t;
using QuestionId = uint16_t;
using FormId = uint16_t;
using StoreId = uint16_t;
using DefaultId = uint16_t;

enum class Op : uint8_t {
  /// Not an opcode: what an empty `Opcode` reports.
  None = 0x00,
  Form = 0x01,
  Subtitle = 0x02,
  Text = 0x03,
  Image = 0x04,
  OneOf = 0x05,
  CheckBox = 0x06,
  Numeric = 0x07,
  Password = 0x08,
  OneOfOption = 0x09,
  SuppressIf = 0x0A,
  Locked = 0x0B,
  Action = 0x0C,
  ResetButton = 0x0D,
  FormSet = 0x0E,
  Ref = 0x0F,
  NoSubmitIf = 0x10,
  InconsistentIf = 0x11,
  EqIdVal = 0x12,
  EqIdId = 0x13,
  EqIdValList = 0x14,
  And = 0x15,
  Or = 0x16,
  Not = 0x17,
  Rule = 0x18,
  GrayOutIf = 0x19,
  Date = 0x1A,
  Time = 0x1B,
  String = 0x1C,
  Refresh = 0x1D,
  DisableIf = 0x1E,
  Animation = 0x1F,
  ToLower = 0x20,
  ToUpper = 0x21,
  Map = 0x22,
  OrderedList = 0x23,
  VarStore = 0x24,
  VarStoreNameValue = 0x25,
  VarStoreEfi = 0x26,
  VarStoreDevice = 0x27,
  Version = 0x28,
  End = 0x29,
  Match = 0x2A,
  Get = 0x2B,
  Set = 0x2C,
  Read = 0x2D,
  Write = 0x2E,
  Equal = 0x2F,
  NotEqual = 0x30,
  GreaterThan = 0x31,
  GreaterEqual = 0x32,
  LessThan = 0x33,
  LessEqual = 0x34,
  BitwiseAnd = 0x35,
  BitwiseOr = 0x36,
  BitwiseNot = 0x37,
  ShiftLeft = 0x38,
  ShiftRight = 0x39,
  Add = 0x3A,
  Subtract = 0x3B,
  Multiply = 0x3C,
  Divide = 0x3D,
  Modulo = 0x3E,
  RuleRef = 0x3F,
  QuestionRef1 = 0x40,
  QuestionRef2 = 0x41,
  Uint8 = 0x42,
  Uint16 = 0x43,
  Uint32 = 0x44,
  Uint64 = 0x45,
  True = 0x46,
  False = 0x47,
  ToUint = 0x48,
  ToString = 0x49,
  ToBoolean = 0x4A,
  Mid = 0x4B,
  Find = 0x4C,
  Token = 0x4D,
  StringRef1 = 0x4E,
  StringRef2 = 0x4F,
  Conditional = 0x50,
  QuestionRef3 = 0x51,
  Zero = 0x52,
  One = 0x53,
  Ones = 0x54,
  Undefined = 0x55,
  Length = 0x56,
  Dup = 0x57,
  This = 0x58,
  Span = 0x59,
  Value = 0x5A,
  Default = 0x5B,
  DefaultStore = 0x5C,
  FormMap = 0x5D,
  Catenate = 0x5E,
  Guid = 0x5F,
  Security = 0x60,
  ModalTag = 0x61,
  RefreshId = 0x62,
  WarningIf = 0x63,
  Match2 = 0x64,
};

enum class ValueType : uint8_t {
  Uint8 = 0,
  Uint16 = 1,
  Uint32 = 2,
  Uint64 = 3,
  Boolean = 4,
  Time = 5,
  Date = 6,
  String = 7,
  Other = 8,
  Undefined = 9,
  Action = 10,
  Buffer = 11,
  Ref = 12,
};

/// The size of a reference, the largest value of a fixed size.
inline constexpr size_t kValueSize = 22;
inline constexpr size_t kDateSize = 4;
inline constexpr size_t kTimeSize = 3;

/// The bytes that a value of the type takes; 0 for the types without a fixed size.
constexpr size_t ValueWidth(ValueType type) {
  switch (type) {
    case ValueType::Uint8:
    case ValueType::Boolean: return 1;
    case ValueType::Uint16:
    case ValueType::String: return 2;
    case ValueType::Uint32: return 4;
    case ValueType::Uint64: return 8;
    case ValueType::Time: return kTimeSize;
    case ValueType::Date: return kDateSize;
    default: return 0;
  }
}

// A forms package: a 24-bit length that includes the header, the package type, then opcodes.
inline constexpr size_t kPackageHeaderSize = 4;
inline constexpr uint8_t kFormsPackageType = 0x02;

// An opcode: its number, a byte with its length and the scope bit, then its fields.
inline constexpr size_t kOpcodeHeaderSize = 2;
inline constexpr uint8_t kScopeBit = 0x80;
inline constexpr uint8_t kMaxOpcodeLength = 0x7F;

/// The string identifier, and the variable offset, that stand for "none".
inline constexpr StringId kNoString = 0xFFFF;
inline constexpr uint16_t kNoOffset = 0xFFFF;

// Question::flags
inline constexpr uint8_t kQuestionReadOnly = 0x01;
inline constexpr uint8_t kQuestionCallback = 0x04;
inline constexpr uint8_t kQuestionResetRequired = 0x10;

// Numeric::flags
inline constexpr uint8_t kNumericSizeMask = 0x03;
inline constexpr uint8_t kDisplayMask = 0x30;
enum class Display : uint8_t { SignedDecimal = 0x00, Decimal = 0x10, Hex = 0x20 };

// CheckBox::flags
inline constexpr uint8_t kCheckBoxDefault = 0x01;
inline constexpr uint8_t kCheckBoxDefaultMfg = 0x02;

// Option::flags
inline constexpr uint8_t kOptionDefault = 0x10;
inline constexpr uint8_t kOptionDefaultMfg = 0x20;

// DateTime::flags
inline constexpr uint8_t kDateTimeStorageMask = 0x30;
enum class DateTimeStorage : uint8_t { Variable = 0x00, Clock = 0x10, WakeUp = 0x20 };

inline constexpr DefaultId kStandardDefaults = 0x0000;
/// The store that this browser reads manufacturing defaults from (the standard gives them 1).
inline constexpr DefaultId kManufacturingDefaults = 0x0020;

/// EFI_HII_PLATFORM_SETUP_FORMSET_GUID
inline constexpr EFI_GUID kPlatformSetupClass = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
/// EFI_HII_DRIVER_HEALTH_FORMSET_GUID
inline constexpr EFI_GUID kDriverHealthClass = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
/// EFI_HII_USER_CREDENTIAL_FORMSET_GUID
inline constexpr EFI_GUID kUserCredentialClass = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
/// EFI_HII_STANDARD_FORM_GUID
inline constexpr EFI_GUID kStandardFormMethod = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

/// The GUID opcode by which compiled forms give labels and a form set's class and subclass. Its
/// data is an `ExtendedOp` and a 16-bit value.
inline constexpr EFI_GUID kExtendedOpcodeGuid = "0F0B1735-87A0-4193-B266-538C38AF48CE"_guid;
enum class ExtendedOp : uint8_t { Label = 0, Banner = 1, Timeout = 2, Class = 3, Subclass = 4 };

constexpr bool IsOneOf(Op op, std::initializer_list<Op> candidates) {
  for (Op candidate : candidates) {
    if (op == candidate) return true;
  }
  return false;
}

/// Whether the opcode begins with the fields of `Question`. RESET_BUTTON does not.
constexpr bool IsQuestion(Op op) {
  return IsOneOf(op, {Op::OneOf, Op::CheckBox, Op::Numeric, Op::Password, Op::Action, Op::Ref,
                      Op::Date, Op::Time, Op::String, Op::OrderedList});
}
/// INCONSISTENT_IF and NO_SUBMIT_IF.
constexpr bool IsCheck(Op op) { return op == Op::InconsistentIf || op == Op::NoSubmitIf; }
/// The opcodes that are followed by an expression and act on their scope when it holds.
constexpr bool IsCondition(Op op) {
  return IsCheck(op) || IsOneOf(op, {Op::SuppressIf, Op::GrayOutIf, Op::DisableIf});
}
constexpr bool IsForm(Op op) { return op == Op::Form || op == Op::FormMap; }

// The fields of each opcode, as `Opcode::As` gives them. Spans and views point into the package.

/// FORM_SET
struct FormSet {
  EFI_GUID guid;
  StringId title;
  StringId help;
  std::optional<EFI_GUID> first_class;
};

/// FORM, or FORM_MAP with its standard method (failing that, its first).
struct Form {
  FormId id;
  StringId title;
  bool standard_method;
};

/// The head of SUBTITLE, TEXT, RESET_BUTTON and every question.
struct Statement {
  StringId prompt;
  StringId help;
};

/// TEXT
struct Text {
  StringId prompt;
  StringId help;
  StringId text;
};

/// RESET_BUTTON
struct ResetButton {
  StringId prompt;
  StringId help;
  DefaultId defaults;
};

/// The head of every question.
struct Question {
  StringId prompt;
  StringId help;
  QuestionId id;
  /// 0 for a question without storage.
  StoreId store;
  /// The offset in a buffer or EFI store, or the element's name in a name/value store.
  uint16_t store_info;
  uint8_t flags;
};

/// NUMERIC and ONE_OF
struct Numeric {
  uint8_t flags;
  uint64_t minimum;
  uint64_t maximum;
  uint64_t step;

  ValueType type() const { return static_cast<ValueType>(flags & kNumericSizeMask); }
  size_t width() const { return ValueWidth(type()); }
  Display display() const { return static_cast<Display>(flags & kDisplayMask); }
};

/// CHECKBOX
struct CheckBox {
  uint8_t flags;
};

/// STRING and PASSWORD; the sizes count characters.
struct TextField {
  uint16_t min_size;
  uint16_t max_size;
};

/// DATE and TIME
struct DateTime {
  uint8_t flags;

  DateTimeStorage storage() const {
    return static_cast<DateTimeStorage>(flags & kDateTimeStorageMask);
  }
};

/// ORDERED_LIST
struct OrderedList {
  uint8_t max_containers;
  uint8_t flags;
};

/// ACTION
struct Action {
  std::optional<StringId> config;
};

/// REF in its five lengths. The shortest names no form: its driver supplies the target.
struct Ref {
  std::optional<FormId> form;
  std::optional<QuestionId> question;
  std::optional<EFI_GUID> form_set;
  std::optional<StringId> device_path;
};

/// ONE_OF_OPTION
struct Option {
  StringId text;
  uint8_t flags;
  ValueType type;
  std::span<const uint8_t> value;
};

/// DEFAULT
struct Default {
  DefaultId store;
  ValueType type;
  std::span<const uint8_t> value;
};

/// VARSTORE, VARSTORE_EFI and VARSTORE_NAME_VALUE; what an opcode lacks is 0 or empty.
struct Store {
  StoreId id;
  EFI_GUID guid;
  uint32_t attributes;
  uint16_t size;
  std::string_view name;
};

/// VARSTORE_DEVICE
struct StoreDevice {
  StringId device_path;
};

/// INCONSISTENT_IF and NO_SUBMIT_IF
struct Check {
  StringId message;
};

/// RULE and RULE_REF
struct Rule {
  uint8_t id;
};

/// REFRESH
struct Refresh {
  uint8_t seconds;
};

/// GUID and REFRESH_ID
struct Guided {
  EFI_GUID guid;
  std::span<const uint8_t> data;
};

/// EQ_ID_VAL, or EQ_ID_VAL_LIST with any number of values.
struct Comparison {
  QuestionId question;
  std::span<const uint8_t> values;

  size_t count() const { return values.size() / sizeof(uint16_t); }
  uint16_t value(size_t index) const {
    return static_cast<uint16_t>(values[2 * index] | values[2 * index + 1] << 8);
  }
};

/// EQ_ID_ID
struct QuestionPair {
  QuestionId first;
  QuestionId second;
};

/// UINT8 to UINT64
struct Constant {
  ValueType type;
  uint64_t value;
};

/// The one operand of QUESTION_REF1, STRING_REF1, TO_STRING, FIND and SPAN.
struct Operand {
  uint16_t value;
};

/// QUESTION_REF3
struct ForeignQuestion {
  std::optional<StringId> device_path;
  std::optional<EFI_GUID> form_set;
};

/// GET and SET
struct StoreAccess {
  StoreId store;
  uint16_t store_info;
  ValueType type;
};

}  // namespace uefi::ifr
