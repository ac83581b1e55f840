#include "engine/driver/form_browser.h"

#include <algorithm>

#include "engine/driver/config_routing.h"
#include "engine/driver/driver_call.h"
#include "engine/engine_state.h"
#include "engine/front_end.h"
#include "engine/hii_protocols.h"
#include "engine/messages.h"
#include "engine/parser/form_sets.h"
#include "engine/parser/package_notifications.h"
#include "engine/post_context.h"
#include "engine/post_seam.h"
#include "engine/setup_data.h"
#include "engine/support_routines.h"
#include "engine/variable_cache.h"
#include "uefi/config_string.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/simple_text_input.h"

namespace engine {
namespace {

EFI_STATUS ShowForms(SendFormRequest request) {
  if (CurrentValues.empty()) {
    FreeVariableSnapshot();
    BuildVariableCache();
  }
  // The event loop waits for input, which is only allowed at the application level.
  gBS->RaiseTPL(TPL_HIGH_LEVEL);
  gBS->RestoreTPL(TPL_APPLICATION);

  post_seam::FillTitleAndVersionStrings();
  if (gST->ConIn) gST->ConIn->Reset(gST->ConIn, false);
  post_seam::StopPostKeyPoll();

  const uefi::ScopedValue keep_request(post_context.SetupRequested, post_context.SetupRequested);
  const uefi::ScopedValue serving(ActiveSendForm, std::move(request));
  return front_end::EnterGraphicalSetup();
}

EFI_STATUS SendForm(EFI_FORM_BROWSER2_PROTOCOL*, const EFI_HII_HANDLE* handles, size_t count,
                    const EFI_GUID* form_set, EFI_FORM_ID, const EFI_SCREEN_DESCRIPTOR*,
                    EFI_BROWSER_ACTION_REQUEST*) {
  if (post_context.InSetupFromPost) {
    ShowMessage(u"SendForm Unsupported",
                u"SendForm Not suppored Nestedly or from Valid Setup Context!",
                platform::MessageBoxType::Ok);
    return EFI_UNSUPPORTED;
  }

  const uefi::ScopeExit tidy([] {
    DiscardPackageNotifications();
    FreeVariableSnapshot();
  });
  if (!handles || count == 0) return EFI_INVALID_PARAMETER;
  post_seam::EnsurePostConsole();

  SendFormRequest request;
  for (EFI_HII_HANDLE handle : std::span(handles, count)) {
    if (handle && GetFormSetPackage(handle)) request.handles.push_back(handle);
  }
  if (request.handles.empty()) return EFI_NOT_FOUND;
  if (form_set) request.form_set = *form_set;
  return ShowForms(std::move(request));
}

/// The calling driver's buffer store of that GUID and name, or else the last of anybody's.
std::optional<VariableIndex> FindBufferStore(const EFI_GUID& guid, const char16_t* name) {
  std::optional<VariableIndex> found;
  for (VariableIndex index = 0; name && index < Variables().size(); ++index) {
    const VariableInfo& variable = Variables()[index];
    if (variable.kind != StoreKind::Buffer || variable.guid != guid || variable.name != name) {
      continue;
    }
    found = index;
    if (variable.handle == CurrentHandle().handle) break;
  }
  return found;
}

/// The text of the value that a driver read last. Drivers ask for the size and then for the text,
/// and many read their whole store in each of their callbacks: converting a large store costs as
/// much again as the rest of such a callback. The text is that of a value, whichever store held
/// it.
class RetrievedText {
 public:
  void Keep(uefi::ByteView value, std::u16string_view blocks) {
    Forget();
    // Keeping only saves work, so nothing is kept where the pool has no room for the copies.
    if (!uefi::PoolHasRoom(value.size() + blocks.size() * sizeof(char16_t), 1)) return;
    value_ = uefi::ToBytes(value);
    blocks_ = blocks;
  }

  /// The text, if it was kept for that value.
  std::optional<std::u16string_view> Find(uefi::ByteView value) const {
    if (blocks_.empty() || !std::ranges::equal(value, value_)) return std::nullopt;
    return blocks_;
  }

  // A store may hold secrets.
  void Forget() {
    uefi::Wipe(value_);
    value_.clear();
    ZeroAndFreeString(blocks_);
  }

 private:
  Bytes value_;
  std::u16string blocks_;
};

RetrievedText retrieved_text;

/// `blocks` ends with its NUL.
EFI_STATUS GiveBlocks(std::u16string_view blocks, size_t& size, char16_t* results) {
  const size_t needed = blocks.size() * sizeof(char16_t);
  if (std::exchange(size, needed) < needed) return EFI_BUFFER_TOO_SMALL;
  std::ranges::copy(blocks, results);
  return EFI_SUCCESS;
}

EFI_STATUS Retrieve(const std::u16string& header, uefi::ByteView value, size_t& size,
                    char16_t* results) {
  std::u16string request = header;
  uefi::AppendOffsetWidth(request, 0, value.size());
  uefi::PoolPtr<char16_t> configuration;
  const char16_t* progress = nullptr;
  RETURN_IF_ERROR(Hii.routing->BlockToConfig(Hii.routing, request.c_str(), value.data(),
                                             value.size(), configuration.out(), &progress));

  const char16_t* blocks = configuration.get() + header.size() + 1;
  const std::u16string_view text(blocks, std::u16string_view(blocks).size() + 1);
  retrieved_text.Keep(value, text);
  return GiveBlocks(text, size, results);
}

EFI_STATUS WriteBlock(VariableIndex index, const uefi::ConfigBlock& block) {
  // Controls write an index or a single cell to these; a driver sends the bytes themselves.
  if (index == var::kLanguage || post_seam::IsOrder(index)) {
    ValuesChanged = true;
    return CacheWrite(CurrentValues, index, block.offset, block.value);
  }
  return WriteControlValue(index, block.offset, block.value);
}

EFI_STATUS Update(VariableIndex index, size_t& size, const char16_t* results) {
  const std::u16string_view text = results ? results : u"";
  // The driver's text gives a byte for each two digits.
  if (!uefi::PoolHasRoom(text.size() / 2, 1)) return EFI_OUT_OF_RESOURCES;
  const auto blocks = uefi::ParseConfigBlocks(text, CachedVariable(index).size());
  if (!blocks) {
    size = 0;
    return EFI_INVALID_PARAMETER;
  }
  if (index == var::kLegacyDevOrder && !post_seam::CurrentLegacyGroupSize()) return EFI_SUCCESS;
  for (const uefi::ConfigBlock& block : *blocks) RETURN_IF_ERROR(WriteBlock(index, block));
  return EFI_SUCCESS;
}

EFI_STATUS BrowserCallback(EFI_FORM_BROWSER2_PROTOCOL*, size_t* size, char16_t* results,
                           bool retrieve, const EFI_GUID* guid, const char16_t* name) {
  if (!CallbackActive && !DriverCallActive) return EFI_UNSUPPORTED;
  if (!size || (*size != 0 && !results)) return EFI_INVALID_PARAMETER;

  const std::optional<VariableIndex> index =
      guid ? FindBufferStore(*guid, name) : CurrentHandle().variable;
  if (!index) return EFI_NOT_FOUND;
  const VariableInfo* variable = GetVariableInfo(*index);
  if (variable && variable->kind == StoreKind::EfiVariable) return EFI_INVALID_PARAMETER;
  if (!variable || CachedVariable(*index).empty()) return EFI_SUCCESS;

  if (retrieve && variable->kind == StoreKind::Buffer) {
    if (const auto kept = retrieved_text.Find(CachedVariable(*index))) {
      return GiveBlocks(*kept, *size, results);
    }
  }
  const uefi::Result<std::u16string> header = BuildConfigHeader(*variable);
  if (!header) return header.status();
  if (variable->kind == StoreKind::NameValue) return EFI_UNSUPPORTED;
  if (retrieve) return Retrieve(*header, CachedVariable(*index), *size, results);
  return Update(*index, *size, results);
}

}  // namespace

constinit EFI_FORM_BROWSER2_PROTOCOL FormBrowser2 = {SendForm, BrowserCallback};

void ForgetRetrievedText() { retrieved_text.Forget(); }

void RemoveOtherFormBrowser() {
  const std::vector<EFI_HANDLE> handles = uefi::HandlesWith<EFI_FORM_BROWSER2_PROTOCOL>();
  if (handles.empty()) return;
  uefi::Uninstall(handles[0], uefi::ProtocolOn<EFI_FORM_BROWSER2_PROTOCOL>(handles[0]));
}

}  // namespace engine
