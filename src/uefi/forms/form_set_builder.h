// Form sets, written as descriptions of their pages:
//
//   FormSetBuilder forms({.guid = kBootForms, .title = str::Boot});
//   auto setup = forms.BufferStore<Setup>(1, kSetupGuid, "Setup");
//   forms.Form(kBootForm, str::Boot, [&] {
//     forms.CheckBox(setup[&Setup::fast_boot], str::FastBoot, str::FastBootHelp).Default(true);
//     forms.SuppressIf(setup[&Setup::fast_boot] == 0, [&] {
//       forms.OneOf(setup[&Setup::usb_support], str::UsbSupport, str::UsbSupportHelp)
//           .Options({{str::Partial, Usb::Partial}, {str::Full, Usb::Full}})
//           .Default(Usb::Partial);
//     });
//   });
//   std::vector<uint8_t> package = forms.Build();
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "uefi/forms/question.h"

namespace uefi::forms {

struct FormSetHeader {
  EFI_GUID guid;
  ifr::StringId title = 0;
  ifr::StringId help = 0;
  EFI_GUID class_guid = ifr::kPlatformSetupClass;
  std::optional<uint16_t> class_code = std::nullopt;
  std::optional<uint16_t> subclass_code = std::nullopt;
};

class FormSetBuilder {
 public:
  using StringId = ifr::StringId;

  static constexpr ifr::QuestionId kFirstAutomaticId = 0x4000;
  /// Non-volatile, with boot-service and runtime access.
  static constexpr uint32_t kDefaultAttributes = 7;

  explicit FormSetBuilder(const FormSetHeader& header);

  /// The forms package, with its header. Empty if an expression names storage that no question
  /// has, or if an opcode does not fit its length field.
  std::vector<uint8_t> Build() const;

  // Variable stores. Declare them before the first form.

  /// A store that the driver serves through configuration access.
  template <typename T>
  Field<T> BufferStore(ifr::StoreId id, const EFI_GUID& guid, std::string_view name) {
    DeclareBufferStore(id, guid, name, sizeof(T));
    return {id, 0};
  }
  /// A UEFI variable that the browser reads and writes itself.
  template <typename T>
  Field<T> EfiStore(ifr::StoreId id, const EFI_GUID& guid, std::string_view name,
                    uint32_t attributes = kDefaultAttributes) {
    DeclareEfiStore(id, guid, name, sizeof(T), attributes);
    return {id, 0};
  }
  NamedValues NameValueStore(ifr::StoreId id, const EFI_GUID& guid);
  void DeclareBufferStore(ifr::StoreId id, const EFI_GUID& guid, std::string_view name,
                          uint16_t size);
  void DeclareEfiStore(ifr::StoreId id, const EFI_GUID& guid, std::string_view name, uint16_t size,
                       uint32_t attributes = kDefaultAttributes);

  // Scopes. `body` is a function that adds what lies inside.

  void Form(Number id, StringId title, auto&& body) {
    Scope(RawOpcode(ifr::Op::Form).Integer(id.value, sizeof(ifr::FormId)).U16(title), body);
  }
  /// A form with the standard method, on which READ and WRITE expressions run.
  void FormMap(ifr::FormId id, StringId title, auto&& body) {
    Scope(RawOpcode(ifr::Op::FormMap).U16(id).U16(title).Guid(ifr::kStandardFormMethod), body);
  }
  void SuppressIf(const Expression& condition, auto&& body) {
    If(ifr::Op::SuppressIf, condition, body);
  }
  void GrayOutIf(const Expression& condition, auto&& body) {
    If(ifr::Op::GrayOutIf, condition, body);
  }
  void DisableIf(const Expression& condition, auto&& body) {
    If(ifr::Op::DisableIf, condition, body);
  }
  /// A subtitle whose scope holds the rows under it.
  void Subtitle(StringId text, auto&& body) { Scope(SubtitleOpcode(text), body); }
  void Scope(RawOpcode head, auto&& body) {
    Raw(head.Scoped());
    body();
    Raw(RawOpcode(ifr::Op::End));
  }

  // Statements

  void Subtitle(StringId text) { Raw(SubtitleOpcode(text)); }
  /// A caption with a second text in the value column.
  void Text(StringId prompt, StringId help = 0, StringId value = 0);
  void ResetButton(StringId prompt, StringId help, ifr::DefaultId store = ifr::kStandardDefaults);
  void Rule(uint8_t id, const Expression& value);
  /// Makes the rest of the form read-only.
  void Locked() { Raw(RawOpcode(ifr::Op::Locked)); }
  void Raw(const RawOpcode& opcode) { Raw(Expression(opcode)); }
  void Raw(const Expression& opcodes) { items_.emplace_back(opcodes); }

  // Questions. The references stay valid as long as the builder.

  Question& OneOf(Storage storage, StringId prompt, StringId help = 0);
  Question& CheckBox(Storage storage, StringId prompt, StringId help = 0);
  Question& Numeric(Storage storage, StringId prompt, StringId help = 0);
  Question& String(Storage storage, StringId prompt, StringId help = 0);
  Question& Password(Storage storage, StringId prompt, StringId help = 0);
  Question& OrderedList(Storage storage, StringId prompt, StringId help = 0);
  Question& Date(Storage storage, StringId prompt, StringId help = 0);
  Question& Time(Storage storage, StringId prompt, StringId help = 0);
  /// The date and the time of the real-time clock.
  Question& SystemDate(StringId prompt, StringId help = 0);
  Question& SystemTime(StringId prompt, StringId help = 0);
  Question& Action(StringId prompt, StringId help = 0);
  /// A link to another form.
  Question& Link(Number form, StringId prompt, StringId help = 0);
  /// A number that is never shown, so that conditions can name its storage.
  Question& Hidden(Storage storage);

 private:
  static RawOpcode SubtitleOpcode(StringId text);
  void If(ifr::Op op, const Expression& condition, auto&& body) {
    Scope(RawOpcode(op), [&] {
      Raw(condition);
      body();
    });
  }
  void Extended(ifr::ExtendedOp op, uint16_t value);
  Question& Add(ifr::Op op, Storage storage, StringId prompt, StringId help);

  std::vector<std::variant<Expression, std::unique_ptr<Question>>> items_;
};

}  // namespace uefi::forms
