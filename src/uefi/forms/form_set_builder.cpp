#include "uefi/forms/form_set_builder.h"

#include "uefi/forms/package_writer.h"

namespace uefi::forms {

using ifr::Op;

FormSetBuilder::FormSetBuilder(const FormSetHeader& header) {
  constexpr uint8_t kClassGuidCount = 1;
  Raw(RawOpcode(Op::FormSet)
          .Guid(header.guid)
          .U16(header.title)
          .U16(header.help)
          .U8(kClassGuidCount)
          .Guid(header.class_guid)
          .Scoped());
  if (header.class_code) Extended(ifr::ExtendedOp::Class, *header.class_code);
  if (header.subclass_code) Extended(ifr::ExtendedOp::Subclass, *header.subclass_code);
  for (ifr::DefaultId store : {ifr::kStandardDefaults, ifr::kManufacturingDefaults}) {
    Raw(RawOpcode(Op::DefaultStore).U16(/*name*/ 0).U16(store));
  }
}

std::vector<uint8_t> FormSetBuilder::Build() const {
  std::vector<const Question*> questions;
  for (const auto& item : items_) {
    if (auto* question = std::get_if<std::unique_ptr<Question>>(&item)) {
      questions.push_back(question->get());
    }
  }

  PackageWriter out(questions, kFirstAutomaticId);
  for (const auto& item : items_) {
    if (auto* opcodes = std::get_if<Expression>(&item)) out.Write(*opcodes);
    if (auto* question = std::get_if<std::unique_ptr<Question>>(&item)) out.Write(**question);
  }
  out.Write(RawOpcode(Op::End));
  return std::move(out).Finish();
}

NamedValues FormSetBuilder::NameValueStore(ifr::StoreId id, const EFI_GUID& guid) {
  Raw(RawOpcode(Op::VarStoreNameValue).U16(id).Guid(guid));
  return {id};
}

void FormSetBuilder::DeclareBufferStore(ifr::StoreId id, const EFI_GUID& guid,
                                        std::string_view name, uint16_t size) {
  Raw(RawOpcode(Op::VarStore).Guid(guid).U16(id).U16(size).Name(name));
}

void FormSetBuilder::DeclareEfiStore(ifr::StoreId id, const EFI_GUID& guid, std::string_view name,
                                     uint16_t size, uint32_t attributes) {
  Raw(RawOpcode(Op::VarStoreEfi).U16(id).Guid(guid).U32(attributes).U16(size).Name(name));
}

void FormSetBuilder::Text(StringId prompt, StringId help, StringId value) {
  Raw(RawOpcode(Op::Text).U16(prompt).U16(help).U16(value));
}

void FormSetBuilder::ResetButton(StringId prompt, StringId help, ifr::DefaultId store) {
  Scope(RawOpcode(Op::ResetButton).U16(prompt).U16(help).U16(store), [] {});
}

void FormSetBuilder::Rule(uint8_t id, const Expression& value) {
  Scope(RawOpcode(Op::Rule).U8(id), [&] { Raw(value); });
}

Question& FormSetBuilder::OneOf(Storage storage, StringId prompt, StringId help) {
  return Add(Op::OneOf, storage, prompt, help);
}

Question& FormSetBuilder::CheckBox(Storage storage, StringId prompt, StringId help) {
  return Add(Op::CheckBox, storage, prompt, help);
}

Question& FormSetBuilder::Numeric(Storage storage, StringId prompt, StringId help) {
  return Add(Op::Numeric, storage, prompt, help);
}

Question& FormSetBuilder::String(Storage storage, StringId prompt, StringId help) {
  return Add(Op::String, storage, prompt, help);
}

Question& FormSetBuilder::Password(Storage storage, StringId prompt, StringId help) {
  return Add(Op::Password, storage, prompt, help);
}

Question& FormSetBuilder::OrderedList(Storage storage, StringId prompt, StringId help) {
  return Add(Op::OrderedList, storage, prompt, help);
}

Question& FormSetBuilder::Date(Storage storage, StringId prompt, StringId help) {
  return Add(Op::Date, storage, prompt, help);
}

Question& FormSetBuilder::Time(Storage storage, StringId prompt, StringId help) {
  return Add(Op::Time, storage, prompt, help);
}

Question& FormSetBuilder::SystemDate(StringId prompt, StringId help) {
  return Date(Unstored(), prompt, help).From(ifr::DateTimeStorage::Clock);
}

Question& FormSetBuilder::SystemTime(StringId prompt, StringId help) {
  return Time(Unstored(), prompt, help).From(ifr::DateTimeStorage::Clock);
}

Question& FormSetBuilder::Action(StringId prompt, StringId help) {
  return Add(Op::Action, Unstored(), prompt, help);
}

Question& FormSetBuilder::Link(Number form, StringId prompt, StringId help) {
  Question& link = Add(Op::Ref, Unstored(), prompt, help);
  link.target_.form = static_cast<ifr::FormId>(form.value);
  return link;
}

Question& FormSetBuilder::Hidden(Storage storage) {
  Question* question = nullptr;
  SuppressIf(true, [&] { question = &Numeric(storage, 0); });
  return *question;
}

RawOpcode FormSetBuilder::SubtitleOpcode(StringId text) {
  return RawOpcode(Op::Subtitle).U16(text).U16(/*help*/ 0).U8(/*flags*/ 0);
}

void FormSetBuilder::Extended(ifr::ExtendedOp op, uint16_t value) {
  Raw(RawOpcode(Op::Guid).Guid(ifr::kExtendedOpcodeGuid).U8(static_cast<uint8_t>(op)).U16(value));
}

Question& FormSetBuilder::Add(Op op, Storage storage, StringId prompt, StringId help) {
  auto question = std::make_unique<Question>(op, storage, prompt, help);
  Question& added = *question;
  items_.emplace_back(std::move(question));
  return added;
}

}  // namespace uefi::forms
