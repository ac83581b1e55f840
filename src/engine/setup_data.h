#pragma once

#include <deque>
#include <optional>
#include <string_view>

#include "engine/records.h"

namespace engine {

/// The model of setup. Its lists only grow during a run, and growing moves no record.
struct SetupData {
  /// By page number. Empty outside a setup run.
  std::deque<PageInfo> pages;
  /// The controls that the pages point at, in no useful order, but for the built-in ones.
  std::deque<ControlInfo> controls;
  /// The copies of the built-in controls, in the order in which they were bound. Those from
  /// `built_in_count` on are left from an earlier parse, emptied of their package, and nothing
  /// points at them: the next copies, of the same controls in the same order, take over their
  /// buffers.
  std::deque<ControlInfo> built_in_controls;
  size_t built_in_count = 0;
  /// By variable index. Outside a setup run, the built-in variables.
  std::deque<VariableInfo> variables;
  std::vector<PageIdInfo> page_ids;
  std::vector<SpecialVariable> special_variables;
  /// The entries that the root page has been given so far.
  size_t root_entry_count = 0;
  /// No parse has run since the driver started: page look-ups find the built-in pages.
  bool before_first_parse = true;
};

SetupData& GetSetupData();

inline std::deque<PageInfo>& Pages() { return GetSetupData().pages; }
inline std::deque<VariableInfo>& Variables() { return GetSetupData().variables; }
inline const std::vector<PageIdInfo>& PageIds() { return GetSetupData().page_ids; }

/// Whether form sets have been parsed, so that there are pages.
inline bool HasSetupData() { return !Pages().empty(); }

/// The page of that number; null when there is none.
PageInfo* GetPageInfo(size_t number);

/// The same with a status: EFI_NOT_READY while there are no pages, EFI_INVALID_PARAMETER for a
/// number that is not below the page count. Before the first parse the pages are the built-in ones.
EFI_STATUS GetPageInfo(size_t number, PageInfo** page);

/// Whether the form of that page holds a MODAL_TAG; false for a page that does not exist.
bool IsModalPage(size_t number);

/// The GUID of the form set that the page belongs to.
const EFI_GUID& FormSetGuidOf(const PageInfo& page);

/// The first page of a present form set with that GUID and form identifier, or null.
PageInfo* FindPageByFormSet(const EFI_GUID& form_set, uint16_t form_id);

/// The variable at that index; null for kNoVariable or any other index beyond the list.
VariableInfo* GetVariableInfo(VariableIndex index);

/// The first variable with that name and GUID.
std::optional<VariableIndex> FindVariable(std::u16string_view name, const EFI_GUID& guid);

/// The first variable whose store has that identifier.
std::optional<VariableIndex> FindVariableByStoreId(uint32_t store_id = kResetRequestStoreId);

/// Whether the engine reads and writes the variable in NVRAM itself, not through its driver.
inline bool IsDirectVariable(VariableIndex index, const VariableInfo& variable) {
  return variable.kind == StoreKind::EfiVariable || IsDirectIndex(index);
}

/// The special record that has the GUID of the variable at that index, or null.
const SpecialVariable* FindSpecialVariable(VariableIndex index);

/// The question of that form set with that identifier, in constant time: the one on `near_page`
/// if there is one, else the first in page order. Null when there is none.
ControlInfo* FindQuestion(EFI_HII_HANDLE handle, uint16_t question_id,
                          PageNumber near_page = kNoPage);

/// The Rule control of that form set with that identifier, chosen in the same way.
ControlInfo* FindRule(EFI_HII_HANDLE handle, uint16_t rule_id, PageNumber near_page = kNoPage);

/// Brings FindQuestion and FindRule up to date. The parser calls it after each change.
void IndexControls();

}  // namespace engine
