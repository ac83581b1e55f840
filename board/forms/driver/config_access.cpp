#include "board/forms/driver/config_access.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/forms/driver/deletable_options.h"
#include "board/forms/driver/live_texts.h"
#include "board/forms/variables.h"
#include "board/profiles/profile_driver.h"
#include "platform/board_forms.h"
#include "strings/board.h"
#include "uefi/byte_reader.h"
#include "uefi/config_string.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"
#include "uefi/ifr.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/text.h"

namespace board {
namespace {

using Self = EFI_HII_CONFIG_ACCESS_PROTOCOL;

uefi::DevicePath driver_path;
/// The configuration header of each store that the driver keeps, beside its row of the table.
std::vector<std::u16string> headers;

struct KeptStore {
  const BuiltInVariable& store;
  const std::u16string& header;
};

template <typename Visit>
void ForEachKeptStore(Visit visit) {
  for (size_t row = 0; row < std::size(kBuiltInVariables); ++row) {
    if (kBuiltInVariables[row].kept != Kept::ByDriver) continue;
    if (!visit(KeptStore{kBuiltInVariables[row], headers[row]})) return;
  }
}

std::optional<KeptStore> FindStore(std::u16string_view configuration) {
  std::optional<KeptStore> found;
  ForEachKeptStore([&](const KeptStore& kept) {
    if (uefi::EqualsIgnoringCase(configuration.substr(0, kept.header.size()), kept.header)) {
      found.emplace(kept);
    }
    return !found;
  });
  return found;
}

/// Takes `key` and the hexadecimal number behind it off the front of `text`.
std::optional<size_t> TakeNumber(std::u16string_view& text, std::u16string_view key) {
  constexpr size_t kMostDigits = 8;
  if (!text.starts_with(key)) return std::nullopt;
  text.remove_prefix(key.size());
  size_t digits = 0;
  while (digits < text.size() && digits <= kMostDigits && uefi::HexDigitValue(text[digits])) {
    ++digits;
  }
  if (digits == 0 || digits > kMostDigits) return std::nullopt;
  const auto number = uefi::ParseUnsigned(text.substr(0, digits), 16);
  text.remove_prefix(digits);
  return number;
}

constexpr std::u16string_view kValueKey = u"&VALUE=";

/// Calls `visit` with the text of each block of a request and the bytes of `value` that it asks
/// for. False when the request has no block or one lies outside `value`.
template <typename Visit>
bool ForEachBlock(std::u16string_view rest, uefi::ByteView value, Visit visit) {
  if (rest.empty()) return false;
  while (!rest.empty()) {
    const std::u16string_view block = rest;
    const auto offset = TakeNumber(rest, u"&OFFSET=");
    const auto width = TakeNumber(rest, u"&WIDTH=");
    if (!offset || !width || *width == 0) return false;
    const auto bytes = uefi::Slice(value, *offset, *width);
    if (!bytes) return false;
    visit(block.substr(0, block.size() - rest.size()), *bytes);
  }
  return true;
}

/// The answer that the routing's BlockToConfig gives for blocks that lie within `value`: the
/// request with the digits of each block behind its width, the last byte first. EFI_UNSUPPORTED
/// for any other request, which is left to BlockToConfig itself.
uefi::Result<std::u16string> AnswerBlocks(std::u16string_view request, size_t header_size,
                                          uefi::ByteView value) {
  constexpr std::u16string_view kDigits = u"0123456789abcdef";
  const std::u16string_view blocks = request.substr(header_size);
  size_t size = header_size;
  const bool answerable = ForEachBlock(blocks, value, [&](auto block, uefi::ByteView bytes) {
    size += block.size() + kValueKey.size() + 2 * bytes.size();
  });
  if (!answerable) return uefi::Error{EFI_UNSUPPORTED};
  // The request and the store say how long the answer is.
  if (!uefi::PoolHasRoom(size + 1, sizeof(char16_t))) return uefi::Error{EFI_OUT_OF_RESOURCES};

  std::u16string answer;
  answer.reserve(size);
  answer.append(request.substr(0, header_size));
  ForEachBlock(blocks, value, [&](std::u16string_view block, uefi::ByteView bytes) {
    answer.append(block).append(kValueKey);
    for (auto byte = bytes.rbegin(); byte != bytes.rend(); ++byte) {
      answer.push_back(kDigits[*byte >> 4]);
      answer.push_back(kDigits[*byte & 0xF]);
    }
  });
  return answer;
}

uefi::Result<std::u16string> ConvertWithRouting(const std::u16string& request,
                                                uefi::ByteView value) {
  auto* routing = uefi::Locate<EFI_HII_CONFIG_ROUTING_PROTOCOL>();
  if (!routing) return uefi::Error{EFI_NOT_FOUND};
  uefi::PoolPtr<char16_t> answer;
  const char16_t* progress = nullptr;
  const EFI_STATUS status = routing->BlockToConfig(routing, request.c_str(), value.data(),
                                                   value.size(), answer.out(), &progress);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return uefi::CopyString(answer.get());
}

/// A request without blocks asks for the whole store.
uefi::Result<std::u16string> Extract(const KeptStore& kept, std::u16string request) {
  const auto value = kept.store.variable.Read();
  if (!value) return value.error();
  if (request.find(u"&OFFSET=") == request.npos) {
    uefi::AppendOffsetWidth(request, 0, kept.store.size);
  }
  uefi::Result<std::u16string> answer = AnswerBlocks(request, kept.header.size(), *value);
  if (answer || answer.status() != EFI_UNSUPPORTED) return answer;
  return ConvertWithRouting(request, *value);
}

uefi::Result<std::u16string> ExtractEveryStore() {
  std::u16string answers;
  EFI_STATUS status = EFI_SUCCESS;
  ForEachKeptStore([&](const KeptStore& kept) {
    const auto answer = Extract(kept, kept.header);
    status = answer.status();
    if (answer) answers.append(answers.empty() ? u"" : u"&").append(*answer);
    return !EFI_ERROR(status);
  });
  if (EFI_ERROR(status)) return uefi::Error{status};
  return answers;
}

const char16_t* EndOf(const char16_t* text) {
  return text ? text + std::u16string_view(text).size() : nullptr;
}

EFI_STATUS ExtractConfig(Self*, const char16_t* request, const char16_t** progress,
                         char16_t** results) {
  if (!progress || !results) return EFI_INVALID_PARAMETER;
  *progress = request;
  const auto store = request ? FindStore(request) : std::nullopt;
  if (request && !store) return EFI_NOT_FOUND;

  const auto answer = store ? Extract(*store, request) : ExtractEveryStore();
  if (!answer) return answer.status();
  *results = uefi::CopyTextToPool(*answer).release();
  if (!*results) return EFI_OUT_OF_RESOURCES;
  *progress = EndOf(request);
  return EFI_SUCCESS;
}

/// About as many bytes as writing the blocks of `configuration` into a store of `store_size` bytes
/// takes: each block's value is as wide as the block says, which is within the store, and the
/// store is read and widened to its size.
size_t RoomToRoute(std::u16string_view configuration, size_t store_size) {
  size_t blocks = 0;
  for (size_t at = configuration.find(kValueKey); at != configuration.npos;
       at = configuration.find(kValueKey, at + kValueKey.size())) {
    ++blocks;
  }
  return blocks * (sizeof(uefi::ConfigBlock) + store_size) + 2 * store_size;
}

EFI_STATUS RouteConfig(Self*, const char16_t* configuration, const char16_t** progress) {
  if (!configuration || !progress) return EFI_INVALID_PARAMETER;
  *progress = configuration;
  const auto kept = FindStore(configuration);
  if (!kept) return EFI_NOT_FOUND;
  const BuiltInVariable* store = &kept->store;
  // The text comes from setup, and the widths of its blocks with it.
  if (!uefi::PoolHasRoom(RoomToRoute(configuration, store->size), 1)) return EFI_OUT_OF_RESOURCES;
  const auto blocks = uefi::ParseConfigBlocks(configuration, store->size);
  if (!blocks) return EFI_INVALID_PARAMETER;

  uefi::Bytes value = store->variable.Read().value_or({});
  value.resize(store->size);
  for (const uefi::ConfigBlock& block : *blocks) {
    std::ranges::copy(block.value, value.begin() + block.offset);
  }
  const EFI_STATUS status = store->variable.Write(value);
  if (!EFI_ERROR(status)) *progress = EndOf(configuration);
  return status;
}

EFI_STATUS Callback(Self*, EFI_BROWSER_ACTION action, EFI_QUESTION_ID question, uint8_t,
                    EFI_IFR_TYPE_VALUE* value, EFI_BROWSER_ACTION_REQUEST* request) {
  if (!value || !request) return EFI_INVALID_PARAMETER;
  switch (action) {
    case EFI_BROWSER_ACTION_FORM_OPEN: {
      if (question != str::SetupTitle) return EFI_UNSUPPORTED;
      Texts texts;
      AddSystemInformation(texts);
      OfferOptionsForDeletion(texts);
      SetTexts(texts);
      return EFI_SUCCESS;
    }
    case EFI_BROWSER_ACTION_CHANGING: RefreshReading(question); return EFI_SUCCESS;
    case EFI_BROWSER_ACTION_CHANGED:
      if (question == str::UserProfile) OpenUserProfiles();
      if (question == str::FrontPage) *request = EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD_EXIT;
      if (question == str::DeleteBootOption) WithdrawBootOption(value->u16);
      if (question == str::DeleteDriverOption) WithdrawDriverOption(value->u16);
      return EFI_SUCCESS;
    default: return EFI_UNSUPPORTED;
  }
}

constexpr EFI_HII_CONFIG_ACCESS_PROTOCOL kConfigAccess = {ExtractConfig, RouteConfig, Callback};

}  // namespace

uefi::Result<EFI_HANDLE> InstallConfigAccess() {
  driver_path = uefi::DevicePath().Append(uefi::NodeKind::HardwareVendor,
                                          uefi::BytesOf(platform::kBoardFormSetGuid));
  headers.clear();
  for (const BuiltInVariable& store : kBuiltInVariables) {
    headers.push_back(
        store.kept == Kept::ByDriver
            ? uefi::ConfigHeader(store.variable.vendor, store.variable.name, driver_path.bytes())
            : std::u16string());
  }
  EFI_HANDLE handle = nullptr;
  EFI_STATUS status = uefi::Install(handle, driver_path.get());
  if (!EFI_ERROR(status)) status = uefi::Install(handle, &kConfigAccess);
  if (EFI_ERROR(status)) return uefi::Error{status};
  return handle;
}

}  // namespace board
