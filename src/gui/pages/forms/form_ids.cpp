#include "gui/pages/forms/form_ids.h"

#include "engine/engine_state.h"
#include "engine/setup_data.h"

namespace gui {
namespace {

/// Its first form is shown only when a caller of SendForm asks for it.
constexpr EFI_GUID kOnRequestFormSet = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kOnRequestForm = 1;

bool IsBoardForm(const engine::PageInfo& page, uint16_t form_id) {
  return page.form_id == form_id && engine::FormSetGuidOf(page) == platform::kBoardFormSetGuid;
}

}  // namespace

engine::PageInfo* FindPageByFormId(uint16_t form_id) {
  return engine::FindPageByFormSet(platform::kBoardFormSetGuid, form_id);
}

engine::PageInfo* FindPageByFormAndGuid(const FormKey& key) {
  for (engine::PageInfo& page : engine::Pages()) {
    if (page.form_id != key.form_id) continue;
    if (page.page_id >= engine::PageIds().size() || engine::FormSetGuidOf(page) == key.form_set)
      return &page;
  }
  return nullptr;
}

engine::PageInfo& PresentPage(engine::PageInfo& page) {
  engine::PageInfo* successor =
      page.handle ? nullptr : engine::FindPageByFormSet(engine::FormSetGuidOf(page), page.form_id);
  return successor ? *successor : page;
}

bool IsBoardPage(const engine::PageInfo& page) {
  return page.handle && engine::FormSetGuidOf(page) == platform::kBoardFormSetGuid;
}

bool IsTopLevelPage(const engine::PageInfo& page) {
  const engine::PageInfo* parent = engine::GetPageInfo(page.parent);
  return page.parent == 0 || !parent || IsBoardForm(*parent, form::kRoot);
}

bool IsShowablePage(const engine::PageInfo& page) {
  if (!page.handle || IsBoardForm(page, form::kRoot) || IsBoardForm(page, form::kConcealed))
    return false;
  return engine::ActiveSendForm || page.form_id != kOnRequestForm ||
         engine::FormSetGuidOf(page) != kOnRequestFormSet;
}

}  // namespace gui
