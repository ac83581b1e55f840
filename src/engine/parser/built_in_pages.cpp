#include "engine/parser/built_in_pages.h"

#include <memory>
#include <optional>
#include <unordered_set>

#include "engine/built_in_data.h"
#include "engine/parser/control_reader.h"
#include "engine/parser/form_set_list.h"
#include "engine/parser/root_pages.h"
#include "uefi/byte_reader.h"

namespace engine {
namespace {

namespace ifr = uefi::ifr;

PageIdInfo PageIdOf(const FormSetEntry& entry) {
  return {entry.Head().As<ifr::FormSet>()->guid, entry.form_set_class, entry.subclass};
}

bool ChangedSinceBuild(const PageIdInfo& form_set, size_t package_size) {
  for (size_t id = 1; id < BuiltIn.page_ids.size() && id <= BuiltIn.package_lengths.size(); ++id) {
    if (BuiltIn.page_ids[id] == form_set && BuiltIn.package_lengths[id - 1] != package_size) {
      return true;
    }
  }
  return false;
}

/// Finds the form set of a built-in page, having walked each package once, and tells whether it
/// changed since the section was built. Each form set's id and answer are worked out once, since
/// every page asks.
class FormSetFinder {
 public:
  FormSetEntry* FindFormSetForPage(const PageInfo& page) {
    for (size_t index = 0; index < FormSets.size(); ++index) {
      if (ids_[index] == BuiltIn.page_ids[page.page_id] && FormsOf(index).contains(page.form_id)) {
        return &FormSets[index];
      }
    }
    return nullptr;
  }

  bool ChangedSinceBuild(const FormSetEntry& form_set) {
    const size_t index = &form_set - FormSets.data();
    std::optional<bool>& changed = changed_[index];
    if (!changed) changed = engine::ChangedSinceBuild(ids_[index], form_set.package->size());
    return *changed;
  }

 private:
  const std::unordered_set<uint16_t>& FormsOf(size_t index) {
    std::unordered_set<uint16_t>& forms = forms_[index];
    if (!forms.empty()) return forms;
    for (Opcode opcode : FormSets[index].Head().Scope()) {
      if (const auto form = opcode.As<ifr::Form>()) forms.insert(form->id);
    }
    return forms;
  }

  std::vector<std::unordered_set<uint16_t>> forms_{FormSets.size()};
  std::vector<PageIdInfo> ids_ = [] {
    std::vector<PageIdInfo> ids;
    for (const FormSetEntry& form_set : FormSets) ids.push_back(PageIdOf(form_set));
    return ids;
  }();
  std::vector<std::optional<bool>> changed_ = std::vector<std::optional<bool>>(FormSets.size());
};

/// The section gives variable 0 to controls without storage too; only the opcode tells.
bool HasStorage(Opcode opcode) {
  const auto question = opcode.As<ifr::Question>();
  return question && opcode.op() != ifr::Op::Ref && question->store != 0 &&
         question->store_info != ifr::kNoOffset;
}

/// Ties a copy of the built-in control to the form set that it was made from.
void BindControl(ControlInfo& control, const BuiltInControl& built_in,
                 const FormSetEntry* form_set) {
  if (form_set) {
    const auto opcode_at = [&](size_t offset) {
      return offset ? Opcode::InPackage(*form_set->package, offset) : Opcode();
    };
    control.handle = form_set->handle;
    control.ifr = form_set->package;
    control.opcode = opcode_at(built_in.opcode_offset);
    control.condition = opcode_at(built_in.condition_offset);
  }
  if (control.opcode.op() == ifr::Op::CheckBox) {
    control.type = GetCheckboxControlType(control.opcode);
  }

  VariableInfo* variable = HasStorage(control.opcode) ? GetVariableInfo(control.variable) : nullptr;
  if (!variable) {
    control.variable = kNoVariable;
    control.own_value = control.standard_default;
  } else if (!variable->handle) {
    variable->handle = control.handle;
  }
}

void AddTabToRootPage(const PageInfo& page) {
  constexpr size_t kRefLength = 15;
  Bytes reference = {static_cast<uint8_t>(ifr::Op::Ref), kRefLength};
  uefi::AppendValue(reference, page.title);
  reference.resize(kRefLength);

  ControlInfo& entry = AddRootEntry(GetSetupData(), page.handle, page.number);
  entry.ifr = std::make_shared<const Bytes>(std::move(reference));
  entry.opcode = Opcode::First(*entry.ifr);
}

/// The engine's own form set: where a package header and a FORM_SET stand, only the GUID is filled;
/// then a REF for each top-level built-in page that has its form set, which the section's entries
/// of the root page name by their offset. It is never walked as IFR.
class RootFormSet {
 public:
  static constexpr size_t kFormSetLength = 23;
  static constexpr size_t kRefLength = 15;
  static constexpr size_t kFirstRef = ifr::kPackageHeaderSize + kFormSetLength;

  RootFormSet() { uefi::WriteAt(*package_, ifr::kPackageHeaderSize + 2, BuiltIn.root_form_set); }

  /// Gives the next REF the prompt and help of the page's form set.
  void AddReference(const FormSetEntry& form_set) {
    const auto strings = form_set.Head().As<ifr::FormSet>().value_or(ifr::FormSet{});
    const size_t offset = kFirstRef + kRefLength * form_sets_.size();
    Bytes& package = *package_;
    package[offset] = static_cast<uint8_t>(ifr::Op::Ref);
    package[offset + 1] = kRefLength;
    uefi::WriteAt(package, offset + 2, strings.title);
    uefi::WriteAt(package, offset + 4, strings.help);
    form_sets_.push_back(&form_set);
  }

  /// Binds an entry of the root page to the REF at its offset.
  void Bind(const BuiltInControl& source, ControlInfo& control) const {
    const size_t offset = source.opcode_offset;
    if (offset < kFirstRef || (offset - kFirstRef) % kRefLength != 0) return;
    const size_t index = (offset - kFirstRef) / kRefLength;
    if (index >= form_sets_.size()) return;
    control.ifr = package_;
    control.opcode = Opcode::InPackage(*package_, offset);
    control.handle = form_sets_[index]->handle;
  }

 private:
  std::shared_ptr<Bytes> package_ =
      std::make_shared<Bytes>(kFirstRef + kRefLength * BuiltIn.pages.size());
  std::vector<const FormSetEntry*> form_sets_;
};

/// A copy of a built-in control where it stays, in the buffers of the copy that an earlier parse
/// made of the same control where there is one: each setup run copies every built-in control again.
ControlInfo& CopyBuiltInControl(const ControlInfo& source) {
  SetupData& data = GetSetupData();
  if (data.built_in_count == data.built_in_controls.size()) data.built_in_controls.emplace_back();
  ControlInfo& control = data.built_in_controls[data.built_in_count++];
  control = source;
  return control;
}

PageInfo& AppendPage(const BuiltInPage& built_in, const FormSetEntry* form_set,
                     const RootFormSet* root = nullptr) {
  PageInfo& page = Pages().emplace_back(built_in.page);
  page.number = static_cast<PageNumber>(Pages().size() - 1);
  page.handle = form_set ? form_set->handle : nullptr;
  page.controls.reserve(page.controls.size() + built_in.controls.size());
  for (const BuiltInControl& source : built_in.controls) {
    ControlInfo& control = CopyBuiltInControl(source.control);
    BindControl(control, source, form_set);
    if (root) root->Bind(source, control);
    control.page = page.number;
    if (form_set && page.parent == 0) control.visible = false;
    page.controls.push_back(&control);
  }
  if (page.number != 0 && IsRootTablePage(page)) AddTabToRootPage(page);
  return page;
}

/// Parents and destinations still count the pages of the section. `bound` has the page that each
/// of those has become, or null where it was dropped; the parsed page of its form then stands in.
void Renumber(std::span<PageInfo* const> bound) {
  const auto renumbered = [&](PageNumber number) -> PageNumber {
    if (number >= bound.size()) return number == kNoPage ? kNoPage : 0;
    const PageInfo& source = BuiltIn.pages[number].page;
    const PageInfo* page = bound[number];
    if (!page) page = FindPageByFormSet(BuiltIn.page_ids[source.page_id].guid, source.form_id);
    return page ? page->number : 0;
  };
  for (size_t index = 0; index < bound.size(); ++index) {
    if (!bound[index]) continue;
    bound[index]->parent = renumbered(bound[index]->parent);
    // What follows the built-in controls of the root page has the new numbers already.
    const size_t count = BuiltIn.pages[index].controls.size();
    for (ControlInfo* control : std::span(bound[index]->controls).first(count)) {
      control->destination = renumbered(control->destination);
    }
  }
}

}  // namespace

void BindBuiltInPages() {
  const auto built_in_pages = std::span(BuiltIn.pages).subspan(1);
  for (const BuiltInPage& built_in : built_in_pages) {
    if (built_in.page.parent == 0) ++GetSetupData().root_entry_count;
  }

  FormSetFinder finder;
  RootFormSet root;
  for (const BuiltInPage& built_in : built_in_pages) {
    const FormSetEntry* form_set =
        built_in.page.parent == 0 ? finder.FindFormSetForPage(built_in.page) : nullptr;
    if (form_set) root.AddReference(*form_set);
  }
  std::vector<PageInfo*> bound = {&AppendPage(BuiltIn.pages.front(), nullptr, &root)};
  for (const BuiltInPage& built_in : built_in_pages) {
    FormSetEntry* form_set = finder.FindFormSetForPage(built_in.page);
    if (form_set && finder.ChangedSinceBuild(*form_set)) {
      if (!form_set->parsed) ParseIntoSetupData(*form_set);
      bound.push_back(nullptr);
      continue;
    }
    if (form_set) form_set->parsed = true;
    bound.push_back(&AppendPage(built_in, form_set));
  }
  Renumber(bound);
}

}  // namespace engine
