#include "uefi/browser_data.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "uefi/config_string.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/form_browser2.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/text.h"

namespace uefi {
namespace {

/// The browser's strings have no routing header, but `BlockToConfig` insists on one.
constexpr std::u16string_view kAnyHeader =
    u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";

/// Leaves the offsets and widths of a configuration string: a request for the same slices.
std::u16string WithoutValues(std::u16string configuration) {
  for (size_t start; (start = configuration.find(u"&VALUE=")) != std::u16string::npos;) {
    configuration.erase(start, configuration.find(u'&', start + 1) - start);
  }
  return configuration;
}

Result<PoolBuffer> RetrieveText(EFI_FORM_BROWSER2_PROTOCOL& browser, const EFI_GUID& store_guid,
                                const char16_t* store_name) {
  return FetchSized([&](size_t* size, void* buffer) {
    // A browser may refuse a null buffer, even when it is only asked for the size.
    char16_t no_room = 0;
    return browser.BrowserCallback(&browser, size,
                                   buffer ? static_cast<char16_t*>(buffer) : &no_room,
                                   /*retrieve=*/true, &store_guid, store_name);
  });
}

/// The text that the browser gave, which is as long as the browser says.
Result<std::u16string> TextIn(const PoolBuffer& text) {
  if (!PoolHasRoom(text.size() / sizeof(char16_t) + 1, sizeof(char16_t))) {
    return Error{EFI_OUT_OF_RESOURCES};
  }
  return WideTextIn(text.bytes());
}

}  // namespace

EFI_STATUS GetBrowserData(MutableByteView block, const EFI_GUID& store_guid,
                          const char16_t* store_name) {
  auto* browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  if (!browser) return EFI_NOT_FOUND;
  const Result<PoolBuffer> text = RetrieveText(*browser, store_guid, store_name);
  if (!text) return text.status();
  const Result<std::u16string> blocks = TextIn(*text);
  if (!blocks) return blocks.status();
  const auto slices = ParseConfigBlocks(*blocks, block.size());
  if (!slices) return EFI_NOT_FOUND;
  for (const auto& [offset, value] : *slices) {
    std::copy(value.begin(), value.end(), block.subspan(offset).begin());
  }
  return EFI_SUCCESS;
}

EFI_STATUS SetBrowserData(ByteView block, const EFI_GUID& store_guid, const char16_t* store_name) {
  auto* browser = Locate<EFI_FORM_BROWSER2_PROTOCOL>();
  auto* routing = Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!browser || !routing) return EFI_NOT_FOUND;

  const Result<PoolBuffer> current = RetrieveText(*browser, store_guid, store_name);
  if (!current || current->empty()) return current.status();
  const Result<std::u16string> blocks = TextIn(*current);
  if (!blocks) return blocks.status();

  const std::u16string request = WithoutValues(std::u16string(kAnyHeader) + *blocks);
  PoolPtr<char16_t> configuration;
  const char16_t* progress = nullptr;
  RETURN_IF_ERROR(routing->BlockToConfig(routing, request.c_str(), block.data(), block.size(),
                                         configuration.out(), &progress));

  size_t size = (std::u16string_view(configuration.get()).size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, configuration.get(), /*retrieve=*/false,
                                  &store_guid, store_name);
}

}  // namespace uefi
