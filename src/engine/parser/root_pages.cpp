#include "engine/parser/root_pages.h"

#include <algorithm>
#include <span>

#include "platform/board_forms.h"

namespace engine {
namespace {

namespace form = platform::form;

struct FormMatch {
  EFI_GUID form_set;
  uint16_t form_id;
};

constexpr EFI_GUID kBoard = platform::kBoardFormSetGuid;
constexpr EFI_GUID kUnlistedFormSet = "941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid;

constexpr FormMatch kRootPageTable[] = {
    {kBoard, form::kFavorites}, {kBoard, form::kMain},    {kBoard, form::kTuning},
    {kBoard, form::kAdvanced},  {kBoard, form::kMonitor}, {kBoard, form::kBoot},
    {kBoard, form::kTool},      {kBoard, form::kExit},    {EFI_GUID{}, 0},
};

constexpr FormMatch kHiddenPageTable[] = {
    {kBoard, form::kRoot},
    {kBoard, form::kUnlisted},
    {kUnlistedFormSet, 0},
    {EFI_GUID{}, 0},
};

/// The root page leaves a wider gap after this many entries.
constexpr size_t kEntriesBeforeGap = 7;

bool Matches(std::span<const FormMatch> table, const PageInfo& page) {
  return std::ranges::any_of(table, [&](const FormMatch& row) {
    return row.form_id == page.form_id && row.form_set == FormSetGuidOf(page);
  });
}

}  // namespace

bool IsRootTablePage(const PageInfo& page) { return Matches(kRootPageTable, page); }

ControlInfo& AddRootEntry(SetupData& data, EFI_HII_HANDLE handle, PageNumber destination) {
  std::vector<ControlInfo*>& controls = data.pages.front().controls;
  ControlInfo* const separator = controls.front();
  controls.insert(controls.end(), data.root_entry_count == kEntriesBeforeGap ? 2 : 1, separator);
  ++data.root_entry_count;

  ControlInfo& entry = data.controls.emplace_back();
  entry.handle = handle;
  entry.type = EngineControlType::Submenu;
  entry.destination = destination;
  controls.push_back(&entry);
  return entry;
}

void ReparentFormsetPages() {
  for (PageInfo& page : Pages()) {
    if (IsRootTablePage(page)) page.parent = 0;
    if (Matches(kHiddenPageTable, page)) {
      page.hidden = true;
      page.dynamic = false;
    }
  }
}

}  // namespace engine
