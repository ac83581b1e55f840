// String packages as the HII database exports them, given new texts as the board's forms driver
// and the pages give them their live texts. An even first byte makes the rest a whole package list,
// an odd one the body of one string package; the rest of the first byte picks the strings.
//
// A package that is rewritten must be rewritten again to the same bytes, and one that is given no
// new texts must come back as it was, up to its end block.

#include <algorithm>
#include <cstdlib>

#include "uefi/byte_reader.h"
#include "uefi/hii.h"
#include "uefi/string_package.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void Rewrite(uefi::ByteView package, uint8_t pick) {
  constexpr size_t kHeaderSize = sizeof(EFI_HII_PACKAGE_HEADER);
  if (const auto same = uefi::ReplaceStrings(package, {})) {
    Require(same->size() <= package.size());
    Require(std::ranges::equal(std::span(*same).subspan(kHeaderSize),
                               package.subspan(kHeaderSize, same->size() - kHeaderSize)));
  }

  const auto first = static_cast<uint16_t>(pick + 1);
  const uefi::StringText texts[] = {{static_cast<uint16_t>(first + 2), u""},
                                    {first, u"Version 2.1 \u65e5\u672c \u0416"}};
  const auto replaced = uefi::ReplaceStrings(package, texts);
  if (!replaced) return;
  const auto header = uefi::ReadAt<EFI_HII_PACKAGE_HEADER>(*replaced);
  Require(header && header->Length == replaced->size() && header->Type == EFI_HII_PACKAGE_STRINGS);
  Require(uefi::ReplaceStrings(*replaced, texts) == replaced);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uefi::ByteView input(data + 1, size - 1);
  const uint8_t pick = data[0] >> 1;
  if (data[0] % 2 == 1) {
    Rewrite(uefi::MakePackage(EFI_HII_PACKAGE_STRINGS, input), pick);
    return 0;
  }
  for (const uefi::HiiPackage& package : uefi::PackagesOf(input)) {
    Require(package.bytes.size() >= sizeof(EFI_HII_PACKAGE_HEADER) &&
            package.bytes.data() >= input.data() &&
            package.bytes.data() + package.bytes.size() <= input.data() + input.size());
    if (package.type == EFI_HII_PACKAGE_STRINGS) Rewrite(package.bytes, pick);
  }
  return 0;
}
