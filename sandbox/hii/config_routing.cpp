/*
 * Routes HII configuration strings to drivers and converts them to and from byte blocks.
 * ExtractConfig and RouteConfig read the header at the front of a string, find the driver with
 * that device path among the package lists, and hand the whole string to its config access
 * protocol. BlockToConfig and ConfigToBlock need no driver: they walk the elements behind the
 * header one by one. The Take helpers consume a view from the front, so the start of what is left
 * doubles as the progress pointer that the caller gets back.
 */
#include "sandbox/hii/config_routing.h"

#include "sandbox/hii/package_lists.h"
#include "sandbox/services.h"
#include "uefi/device_path.h"
#include "uefi/handle.h"
#include "uefi/pool.h"
#include "uefi/protocol/hii_config_access.h"
#include "uefi/protocol/hii_config_routing.h"
#include "uefi/text.h"

namespace sandbox {
namespace {

using Self = EFI_HII_CONFIG_ROUTING_PROTOCOL;

struct History {
  std::vector<std::u16string> routed;
};

/// Takes `label` and the text behind it, up to the next ampersand, off the front of `text`.
std::optional<std::u16string_view> TakeField(std::u16string_view& text, std::u16string_view label) {
  // A mismatch leaves `text` as it was.
  if (!text.starts_with(label)) return std::nullopt;
  // The search starts at 1 to pass over the ampersand that a label itself begins with. In
  // "&OFFSET=10&WIDTH=2" the next one is at 10, and 10 less the 8 characters of the label leaves
  // "10". With no further ampersand the count is huge and substr stops at the end of the text.
  const std::u16string_view value = text.substr(label.size(), text.find(u'&', 1) - label.size());
  text.remove_prefix(label.size() + value.size());
  return value;
}

// A missing label and digits that do not parse give the same empty result.
std::optional<uint64_t> TakeNumber(std::u16string_view& text, std::u16string_view label) {
  const auto digits = TakeField(text, label);
  return digits ? uefi::ParseUnsigned(*digits, 16) : std::nullopt;
}

/// Takes the configuration header and gives the digits of its device path.
std::optional<std::u16string_view> TakeHeader(std::u16string_view& text) {
  // The three fields must come in this order. GUID and name are passed over, so the device path
  // alone decides where a string goes.
  if (!TakeField(text, u"GUID=") || !TakeField(text, u"&NAME=")) return std::nullopt;
  return TakeField(text, u"&PATH=");
}

/// The bytes in the order of their digits. An odd digit at the front is a byte of its own.
uefi::Bytes DecodeHex(std::u16string_view digits) {
  uefi::Bytes bytes;
  // Only the first step can be 1: "ABC" gives 0x0A, then 0xBC.
  for (size_t step = 2 - digits.size() % 2; !digits.empty(); step = 2) {
    bytes.push_back(
        static_cast<uint8_t>(uefi::ParseUnsigned(digits.substr(0, step), 16).value_or(0)));
    digits.remove_prefix(step);
  }
  return bytes;
}

uefi::Result<EFI_HII_CONFIG_ACCESS_PROTOCOL*> FindOwner(std::u16string_view text) {
  const auto digits = TakeHeader(text);
  if (!digits) return uefi::Error{EFI_INVALID_PARAMETER};
  const auto path = uefi::DevicePath::Parse(DecodeHex(*digits));
  for (const PackageList& list : PackageLists()) {
    // The search goes on past a matching list whose driver has no config access protocol, since
    // another list may still lead to one.
    if (path != uefi::DevicePath::Of(list.driver)) continue;
    if (auto* access = uefi::ProtocolOn<EFI_HII_CONFIG_ACCESS_PROTOCOL>(list.driver)) return access;
  }
  return uefi::Error{EFI_NOT_FOUND};
}

// For a view of a whole C string this is its terminator, which as progress means that everything
// was used.
const char16_t* EndOf(std::u16string_view text) { return text.data() + text.size(); }

EFI_STATUS ExtractConfig(Self*, const char16_t* request, const char16_t** progress,
                         char16_t** results) {
  if (request == nullptr || progress == nullptr || results == nullptr) return EFI_INVALID_PARAMETER;
  *progress = request;
  *results = nullptr;
  const auto owner = FindOwner(request);
  if (!owner) return owner.status();
  // If the driver fails, the progress that it reported is left for the caller.
  RETURN_IF_ERROR((*owner)->ExtractConfig(*owner, request, progress, results));
  *progress = EndOf(request);
  return EFI_SUCCESS;
}

EFI_STATUS RouteConfig(Self*, const char16_t* configuration, const char16_t** progress) {
  if (configuration == nullptr || progress == nullptr) return EFI_INVALID_PARAMETER;
  // Recorded before the owner is looked up, so strings that reach no driver are in the history
  // too.
  RoutedConfigurations().emplace_back(configuration);
  *progress = configuration;
  const auto owner = FindOwner(configuration);
  if (!owner) return owner.status();
  RETURN_IF_ERROR((*owner)->RouteConfig(*owner, configuration, progress));
  *progress = EndOf(configuration);
  return EFI_SUCCESS;
}

EFI_STATUS BlockToConfig(Self*, const char16_t* request, const uint8_t* block, size_t block_size,
                         char16_t** configuration, const char16_t** progress) {
  if (request == nullptr || block == nullptr || configuration == nullptr || progress == nullptr)
    return EFI_INVALID_PARAMETER;
  *progress = request;
  *configuration = nullptr;
  std::u16string_view rest = request;
  if (!TakeHeader(rest)) return EFI_INVALID_PARAMETER;

  // The answer opens with the header, copied up to where TakeHeader stopped.
  std::u16string answer(request, rest.data());
  // Progress is set before an element is read, so after a failure it points at the ampersand of
  // the element that failed.
  while (!rest.empty()) {
    *progress = rest.data();
    const auto offset = TakeNumber(rest, u"&OFFSET=");
    const auto width = TakeNumber(rest, u"&WIDTH=");
    if (!offset || !width) return EFI_INVALID_PARAMETER;
    const auto value = uefi::Slice(uefi::ByteView(block, block_size), *offset, *width);
    if (!value) return EFI_DEVICE_ERROR;
    // Repeats the offset and width just as the request spelled them.
    answer.append(*progress, rest.data()).append(u"&VALUE=");
    // The number is written with its highest byte first, while the block holds the lowest first:
    // bytes 34 12 become "1234".
    for (auto byte = value->rbegin(); byte != value->rend(); ++byte) {
      answer += {u"0123456789abcdef"[*byte >> 4], u"0123456789abcdef"[*byte & 0xF]};
    }
  }
  *progress = rest.data();
  *configuration = uefi::CopyTextToPool(answer).release();
  return *configuration != nullptr ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

EFI_STATUS ConfigToBlock(Self*, const char16_t* configuration, uint8_t* block, size_t* block_size,
                         const char16_t** progress) {
  if (configuration == nullptr || block_size == nullptr || progress == nullptr)
    return EFI_INVALID_PARAMETER;
  *progress = configuration;
  std::u16string_view rest = configuration;
  if (!TakeHeader(rest)) return EFI_INVALID_PARAMETER;

  // The furthest end of any element, which is the block size that the whole string calls for.
  size_t needed = 0;
  while (!rest.empty()) {
    *progress = rest.data();
    const auto offset = TakeNumber(rest, u"&OFFSET=");
    const auto width = TakeNumber(rest, u"&WIDTH=");
    const auto digits = TakeField(rest, u"&VALUE=");
    if (!offset || !width || !digits) return EFI_INVALID_PARAMETER;
    needed = std::max(needed, *offset + *width);
    const auto target = uefi::Slice(
        uefi::MutableByteView(block, block != nullptr ? *block_size : 0), *offset, *width);
    // An element that does not fit is passed over, but the loop goes on so that `needed` covers
    // the rest. A null block counts as size 0, which makes the call a size query.
    if (!target) continue;
    const uefi::Bytes value = DecodeHex(*digits);
    // The last digits are the lowest byte and go first. "1234" with a width of 4 gives 34 12 00
    // 00; digits beyond the width are dropped from the front.
    for (size_t i = 0; i < target->size(); ++i)
      (*target)[i] = i < value.size() ? value[value.size() - 1 - i] : 0;
  }
  *progress = rest.data();
  // With OFFSET=4 and WIDTH=2, `needed` is 6: a block of 16 reports 5, and a block of 4 reports 6
  // with EFI_BUFFER_TOO_SMALL.
  const bool fits = needed <= *block_size;
  // On success the size becomes the index of the last byte written.
  *block_size = fits ? needed - 1 : needed;
  return fits ? EFI_SUCCESS : EFI_BUFFER_TOO_SMALL;
}

}  // namespace

std::vector<std::u16string>& RoutedConfigurations() { return The<History>().routed; }

void InstallConfigRouting() {
  // Static, as the published pointer outlives this call. The null entries are ExportConfig and
  // GetAltConfig.
  static Self protocol{ExtractConfig, nullptr, RouteConfig, BlockToConfig, ConfigToBlock, nullptr};
  uefi::Publish(&protocol);
}

}  // namespace sandbox
