#include "engine/setup_data.h"

#include <unordered_map>

#include "engine/built_in_data.h"

namespace engine {
namespace {

/// Finds controls by form set and identifier, preferring those of one page.
class ControlIndex {
 public:
  void Clear() { controls_.clear(); }

  void Add(ControlInfo& control) {
    controls_.try_emplace({control.handle, control.question_id, kNoPage}, &control);
    controls_.try_emplace({control.handle, control.question_id, control.page}, &control);
  }

  ControlInfo* Find(EFI_HII_HANDLE handle, uint16_t id, PageNumber near_page) const {
    auto found = controls_.find({handle, id, near_page});
    if (found == controls_.end()) found = controls_.find({handle, id, kNoPage});
    return found == controls_.end() ? nullptr : found->second;
  }

 private:
  struct Key {
    EFI_HII_HANDLE handle;
    uint16_t id;
    PageNumber page;

    bool operator==(const Key&) const = default;
  };
  struct Hash {
    size_t operator()(const Key& key) const {
      return reinterpret_cast<uintptr_t>(key.handle) + (size_t{key.page} << 16 | key.id);
    }
  };

  std::unordered_map<Key, ControlInfo*, Hash> controls_;
};

SetupData setup_data;
ControlIndex questions;
ControlIndex rules;

}  // namespace

SetupData& GetSetupData() { return setup_data; }

PageInfo* GetPageInfo(size_t number) {
  return number < Pages().size() ? &Pages()[number] : nullptr;
}

EFI_STATUS GetPageInfo(size_t number, PageInfo** page) {
  if (Pages().empty() && setup_data.before_first_parse) {
    if (BuiltIn.pages.empty()) return EFI_NOT_READY;
    if (number >= BuiltIn.pages.size()) return EFI_INVALID_PARAMETER;
    *page = &BuiltIn.pages[number].page;
    return EFI_SUCCESS;
  }
  if (Pages().empty()) return EFI_NOT_READY;
  if (number >= Pages().size()) return EFI_INVALID_PARAMETER;
  *page = &Pages()[number];
  return EFI_SUCCESS;
}

bool IsModalPage(size_t number) {
  PageInfo* page = nullptr;
  return !EFI_ERROR(GetPageInfo(number, &page)) && page->modal;
}

const EFI_GUID& FormSetGuidOf(const PageInfo& page) {
  static constexpr EFI_GUID kNone{};
  return page.page_id < PageIds().size() ? PageIds()[page.page_id].guid : kNone;
}

PageInfo* FindPageByFormSet(const EFI_GUID& form_set, uint16_t form_id) {
  for (PageInfo& page : Pages()) {
    if (page.handle && page.form_id == form_id && FormSetGuidOf(page) == form_set) return &page;
  }
  return nullptr;
}

VariableInfo* GetVariableInfo(VariableIndex index) {
  return index < Variables().size() ? &Variables()[index] : nullptr;
}

std::optional<VariableIndex> FindVariable(std::u16string_view name, const EFI_GUID& guid) {
  for (VariableIndex index = 0; index < Variables().size(); ++index) {
    if (Variables()[index].guid == guid && Variables()[index].name == name) return index;
  }
  return std::nullopt;
}

std::optional<VariableIndex> FindVariableByStoreId(uint32_t store_id) {
  for (VariableIndex index = 0; index < Variables().size(); ++index) {
    if (Variables()[index].store_id == store_id) return index;
  }
  return std::nullopt;
}

const SpecialVariable* FindSpecialVariable(VariableIndex index) {
  const VariableInfo* variable = GetVariableInfo(index);
  if (!variable) return nullptr;
  for (const SpecialVariable& special : setup_data.special_variables) {
    if (special.guid == variable->guid) return &special;
  }
  return nullptr;
}

ControlInfo* FindQuestion(EFI_HII_HANDLE handle, uint16_t question_id, PageNumber near_page) {
  return questions.Find(handle, question_id, near_page);
}

ControlInfo* FindRule(EFI_HII_HANDLE handle, uint16_t rule_id, PageNumber near_page) {
  return rules.Find(handle, rule_id, near_page);
}

void IndexControls() {
  questions.Clear();
  rules.Clear();
  for (const PageInfo& page : Pages()) {
    if (!page.handle) continue;
    for (ControlInfo* control : page.controls) {
      if (control->type == EngineControlType::Rule) rules.Add(*control);
      if (uefi::ifr::IsQuestion(control->opcode.op())) questions.Add(*control);
    }
  }
}

}  // namespace engine
