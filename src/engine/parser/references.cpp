#include "engine/parser/references.h"

#include <algorithm>

#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/setup_data.h"
#include "uefi/byte_reader.h"

namespace engine {
namespace {

/// The first page of the driver whose device path a string of the control's package spells.
const PageInfo* FindPageByDevicePath(const ControlInfo& control, uint16_t path_string) {
  const std::u16string wanted = HiiText(control.handle, path_string);
  if (wanted.empty()) return nullptr;
  for (const PageInfo& page : Pages()) {
    if (page.handle && GetPackageListPathText(page.handle) == wanted) return &page;
  }
  return nullptr;
}

bool HoldsQuestion(const PageInfo& page, uint16_t question_id) {
  return std::ranges::any_of(
      page.controls, [&](const ControlInfo* held) { return held->question_id == question_id; });
}

/// The shortest REF has its target as its value.
void ResolveByValue(const PageInfo& page, ControlInfo& control) {
  if (control.width != uefi::ifr::kValueSize) return;
  uefi::ByteReader value(control.standard_default);
  const uint16_t question_id = value.U16();
  const uint16_t form_id = value.U16();
  const auto form_set = value.Read<EFI_GUID>();
  const uint16_t path_string = value.U16();

  const PageInfo* target = nullptr;
  if (path_string != 0) {
    target = FindPageByDevicePath(control, path_string);
  } else if (form_set != EFI_GUID{}) {
    target = FindPageByFormSet(form_set, form_id);
  }
  const bool found = target && HoldsQuestion(*target, question_id);
  control.destination = found ? target->number : page.number;
  control.destination_question = found ? question_id : 0;
}

bool IsAncestorOrSelf(const PageInfo& candidate, const PageInfo& page) {
  const PageInfo* above = &page;
  for (size_t depth = 0; above && above->number != 0 && depth < Pages().size(); ++depth) {
    if (above == &candidate) return true;
    above = GetPageInfo(above->parent);
  }
  return false;
}

void ResolveByFormSet(const PageInfo& page, ControlInfo& control, const EFI_GUID& form_set,
                      uint16_t form_id) {
  PageInfo* target = form_set == EFI_GUID{} ? nullptr : FindPageByFormSet(form_set, form_id);
  // A link that leads back up must not close a circle of parents.
  if (target && !IsAncestorOrSelf(*target, page)) target->parent = page.number;
  if (!target) target = FindPageByFormSet(FormSetGuidOf(page), form_id);
  if (target) control.destination = target->number;
}

}  // namespace

void ResolveRefTarget(const PageInfo& page, ControlInfo& control) {
  const auto reference = control.opcode.As<uefi::ifr::Ref>();
  if (!reference) return;
  if (!reference->form) return ResolveByValue(page, control);

  if (reference->form_set) ResolveByFormSet(page, control, *reference->form_set, *reference->form);
  // A device path of 0 names no driver, and leaves the form set's destination standing.
  if (reference->device_path.value_or(0) != 0) {
    const PageInfo* target = FindPageByDevicePath(control, *reference->device_path);
    control.destination = target ? target->number : page.number;
  }
}

}  // namespace engine
