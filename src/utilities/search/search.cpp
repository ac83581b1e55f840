#include "utilities/search/search.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "engine/setup_data.h"
#include "gui/pages/forms/form_ids.h"
#include "uefi/text.h"
#include "utilities/changes/setting_text.h"

namespace utilities {
namespace {

/// Forms of the board whose settings are never offered as hits.
constexpr uint16_t kUnsearchedForms[] = {0,     10082, 10005, 10081, 10261, 10038, 10025, 10022,
                                         10023, 10024, 10259, 10027, 10028, 10275, 10041, 10069,
                                         10070, 10075, 10072, 10073, 10053, 10054, 10055, 10056};

bool IsSearched(const engine::PageInfo& page) {
  return gui::IsBoardPage(page) && std::ranges::count(kUnsearchedForms, page.form_id) == 0;
}

std::u16string EnglishPrompt(const engine::ControlInfo& control) {
  const auto english = engine::GetHiiString(control.handle, control.prompt, "en-US");
  return english ? *english : engine::HiiText(control.handle, control.prompt);
}

}  // namespace

bool IsQueryLongEnough(std::u16string_view query) {
  return query.size() > 1 || (!query.empty() && uefi::IsDigit(query.front()));
}

std::vector<engine::ControlInfo*> SearchQuestions(std::u16string& query) {
  query = uefi::ToUpperAscii(query);
  std::vector<engine::ControlInfo*> hits;
  for (const engine::PageInfo& page : engine::Pages()) {
    if (!IsSearched(page)) continue;
    for (engine::ControlInfo* control : page.controls) {
      if (!IsSetting(*control) ||
          uefi::ToUpperAscii(EnglishPrompt(*control)).find(query) == std::u16string::npos)
        continue;
      hits.push_back(control);
      if (hits.size() == kMostSearchHits) return hits;
    }
  }
  return hits;
}

}  // namespace utilities
