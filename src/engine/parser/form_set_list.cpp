#include "engine/parser/form_set_list.h"

#include <algorithm>

#include "engine/built_in_data.h"
#include "engine/hii_strings.h"
#include "engine/parser/form_set_parser.h"
#include "engine/parser/references.h"
#include "engine/parser/refresh_events.h"
#include "engine/variable_cache.h"
#include "platform/engine_variables.h"
#include "platform/post_manager.h"
#include "uefi/handle.h"
#include "uefi/protocol/simple_text_output.h"

namespace engine {
namespace {

constexpr size_t kErrorBoxSeconds = 20;

class FirmwareHost final : public ParseHost {
 public:
  // What the parser reads are names that drivers match, so the user's language must not change
  // them.
  std::u16string GetString(EFI_HII_HANDLE handle, uint16_t id) override {
    return GetHiiString(handle, id, "en-US").value_or(u"");
  }

  void ShowUnrecoverableError(std::u16string_view message) override {
    const std::u16string text(message);
    const auto* post = uefi::Locate<platform::PostManagerProtocol>();
    EFI_EVENT timer = nullptr;
    if (post && !EFI_ERROR(post->PostInfoBox(u" Unrecoverable Error", text.c_str(),
                                             kErrorBoxSeconds, &timer))) {
      return;
    }
    if (gST->ConOut) gST->ConOut->OutputString(gST->ConOut, text.c_str());
  }

  bool IsBuiltInFormSet(const EFI_GUID& guid) override {
    return std::ranges::any_of(BuiltIn.pages, [&](const BuiltInPage& built_in) {
      return BuiltIn.page_ids[built_in.page.page_id].guid == guid;
    });
  }
};

}  // namespace

FormSetEntry* FindFormSet(EFI_HII_HANDLE handle) {
  const auto found = std::ranges::find(FormSets, handle, &FormSetEntry::handle);
  return found == FormSets.end() ? nullptr : &*found;
}

EFI_STATUS ParseIntoSetupData(FormSetEntry& entry) {
  FirmwareHost host;
  return ParseFormSet(GetSetupData(), host, entry);
}

void CompleteSetupData() {
  ResizeCaches();
  IndexControls();
  for (PageInfo& page : Pages()) {
    if (!page.handle) continue;
    for (ControlInfo* control : page.controls) {
      ResolveRefTarget(page, *control);
      if (control->has_refresh_id) WatchRefreshGroup(*control);
    }
  }
}

void PublishDynamicPageCount() {
  const uint64_t count = std::ranges::count_if(FormSets, &FormSetEntry::counted);
  platform::kDynamicPageCount.WriteAs(count);
  // Without a current cache there is no entry to refresh, and the next cache reads the variable
  // anyway. Building one here would read the stores of every driver, only for the entry into
  // setup to read them again.
  if (!CurrentValues.empty()) RefreshCachedVariable(var::kDynamicPageCount);
}

}  // namespace engine
