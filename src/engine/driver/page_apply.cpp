#include "engine/driver/page_apply.h"

#include <algorithm>
#include <vector>

#include "engine/built_in_data.h"
#include "engine/driver/config_routing.h"
#include "engine/ifr/accessors.h"
#include "engine/ifr/value_width.h"
#include "engine/post_seam.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "uefi/byte_reader.h"
#include "uefi/scope.h"
#include "uefi/variable.h"

namespace engine {
namespace {

bool IsLink(const ControlInfo& control) {
  return control.type == EngineControlType::Submenu || control.type == EngineControlType::Reference;
}

/// Copying one cell of an order by itself would list one option twice and lose another.
bool HasOwnSlice(const ControlInfo& control) {
  return control.HasStorage() && !post_seam::IsOrder(control.variable) &&
         GetControlValueWidth(control) > 0;
}

std::vector<uint32_t> VisitedPageList;

/// The questions with a slice on a page and, where its links stand, on the pages they lead to.
std::vector<const ControlInfo*> QuestionsFrom(const PageInfo& first) {
  std::vector<const ControlInfo*> waiting;
  const auto visit = [&](const PageInfo* page) {
    if (!page || page->number == 0 || !page->handle || IsPageVisited(page->number)) return;
    MarkPageVisited(page->number);
    waiting.insert(waiting.end(), page->controls.rbegin(), page->controls.rend());
  };

  std::vector<const ControlInfo*> questions;
  for (visit(&first); !waiting.empty();) {
    const ControlInfo* control = waiting.back();
    waiting.pop_back();
    if (IsLink(*control)) {
      visit(GetPageInfo(control->destination));
    } else if (HasOwnSlice(*control)) {
      questions.push_back(control);
    }
  }
  return questions;
}

EFI_STATUS ForEachQuestion(size_t number, EFI_STATUS (*apply)(const ControlInfo&)) {
  PageInfo* page = nullptr;
  RETURN_IF_ERROR(GetPageInfo(number, &page));
  if (!page->handle) return EFI_NOT_FOUND;
  // A later apply must reach the pages of this one again.
  const uefi::ScopeExit forget(ForgetVisitedPages);

  EFI_STATUS first_failure = EFI_SUCCESS;
  for (const ControlInfo* question : QuestionsFrom(*page)) {
    const EFI_STATUS status = apply(*question);
    if (!EFI_ERROR(first_failure)) first_failure = status;
  }
  return first_failure;
}

std::optional<uefi::MutableByteView> SliceOf(const ControlInfo& question,
                                             uefi::MutableByteView variable) {
  return uefi::Slice(variable, IfrGetVarOffset(question), GetControlValueWidth(question));
}

EFI_STATUS SaveQuestion(const ControlInfo& question) {
  const VariableInfo& variable = Variables()[question.variable];
  uefi::Result<Bytes> stored = ReadStoredValueIfAny(question.variable);
  if (variable.never_written) return EFI_SUCCESS;
  // A store that has a value but could not give it would not take the change.
  if (!stored) return stored.status();
  if (stored->empty()) return EFI_SUCCESS;
  const auto slice = SliceOf(question, *stored);
  if (!slice) return EFI_BAD_BUFFER_SIZE;
  RETURN_IF_ERROR(CacheRead(CurrentValues, question.variable, IfrGetVarOffset(question), *slice));

  // Not VarSetValue: that would refresh the cache and so drop the edits made on other pages.
  if (!IsDirectVariable(question.variable, variable)) {
    return WriteVariableThroughHii(variable, *stored);
  }
  return uefi::Variable{variable.name.c_str(), variable.guid, variable.StoredAttributes()}.Write(
      *stored);
}

EFI_STATUS DiscardQuestion(const ControlInfo& question) {
  uefi::Result<Bytes> stored = ReadStoredValueIfAny(question.variable);
  if (!stored) return stored.status();
  if (stored->empty()) return EFI_SUCCESS;
  const auto slice = SliceOf(question, *stored);
  if (!slice) return EFI_BAD_BUFFER_SIZE;
  if (CachedVariable(question.variable).empty()) RefreshCachedVariable(question.variable);
  return CacheWrite(CurrentValues, question.variable, IfrGetVarOffset(question), *slice);
}

}  // namespace

bool IsPageVisited(size_t page) {
  return std::ranges::find(VisitedPageList, page) != VisitedPageList.end();
}

void MarkPageVisited(size_t page) {
  if (!IsPageVisited(page)) VisitedPageList.push_back(static_cast<uint32_t>(page));
}

void ForgetVisitedPages() { VisitedPageList.clear(); }

EFI_STATUS GetPageControl(size_t page, size_t index, ControlInfo** control) {
  PageInfo* info = nullptr;
  RETURN_IF_ERROR(GetPageInfo(page, &info));
  if (!info->handle) return EFI_NOT_FOUND;
  if (index >= info->controls.size()) return EFI_INVALID_PARAMETER;
  *control = info->controls[index];
  return EFI_SUCCESS;
}

EFI_STATUS GetPageControlCount(size_t page, uint32_t* count) {
  PageInfo* info = nullptr;
  RETURN_IF_ERROR(GetPageInfo(page, &info));
  // Before the first parse the page is a record of the section, which keeps its controls apart.
  const bool built_in = page < BuiltIn.pages.size() && info == &BuiltIn.pages[page].page;
  *count =
      static_cast<uint32_t>(built_in ? BuiltIn.pages[page].controls.size() : info->controls.size());
  return EFI_SUCCESS;
}

EFI_STATUS SavePageVariables(size_t page) { return ForEachQuestion(page, SaveQuestion); }

EFI_STATUS DiscardPageVariables(size_t page) { return ForEachQuestion(page, DiscardQuestion); }

}  // namespace engine
