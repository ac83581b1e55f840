// Stands in until the real one is built.

#include "engine/front_end.h"
#include "gui/pages/tools.h"

void gui::tools::LoadKeepsys() {}
void gui::tools::OpenKeepsyPage() {}
void gui::tools::OpenFavoriteEntry(engine::PageInfo&) {}
void gui::tools::OpenSearchPage() {}
void gui::tools::ShowLanguagePopup(const PageNode&) {}
void gui::tools::ShowLedPopup(const PageNode&) {}
EFI_STATUS engine::front_end::LaunchUserProfileTool(platform::ProfileCodec) {
  return EFI_UNSUPPORTED;
}
