#include "engine/parser/form_table.h"

namespace engine {
namespace {

constexpr size_t kFirstForm = 0;

/// The form of its own form set that a control refers to.
std::optional<uint16_t> LocalTarget(const ControlInfo& control, const EFI_GUID& form_set) {
  const auto reference = control.opcode.As<uefi::ifr::Ref>();
  if (!reference) return std::nullopt;
  const EFI_GUID named = reference->form_set.value_or(EFI_GUID{});
  return named == EFI_GUID{} || named == form_set ? reference->form : std::nullopt;
}

}  // namespace

FormTable::FormTable(const EFI_GUID& form_set, std::span<const ParsedForm> forms)
    : parents_(forms.size(), kFirstForm) {
  for (size_t form = 0; form < forms.size(); ++form) positions_[forms[form].page.form_id] = form;

  for (size_t form = 0; form < forms.size(); ++form) {
    for (const ControlInfo& control : forms[form].controls) {
      const auto form_id = LocalTarget(control, form_set);
      const auto target = form_id ? Find(*form_id) : std::nullopt;
      if (target && *target != form) parents_[*target] = form;
    }
  }
  BreakCycles();
}

std::optional<size_t> FormTable::Find(uint16_t form_id) const {
  const auto found = positions_.find(form_id);
  if (found == positions_.end()) return std::nullopt;
  return found->second;
}

std::optional<size_t> FormTable::ParentOf(size_t form) const {
  if (form == kFirstForm) return std::nullopt;
  return parents_[form];
}

// The forms before `start` are known to lead to the first form, so a chain that reaches one ends.
void FormTable::BreakCycles() {
  std::vector<size_t> last_chain(parents_.size(), kFirstForm);
  for (size_t start = kFirstForm + 1; start < parents_.size(); ++start) {
    size_t form = start;
    while (form >= start && last_chain[form] != start) {
      last_chain[form] = start;
      form = parents_[form];
    }
    if (form >= start) parents_[start] = kFirstForm;
  }
}

}  // namespace engine
