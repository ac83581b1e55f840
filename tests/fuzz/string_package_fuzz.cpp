// String packages as the HII database exports them, given new texts as the board's forms driver
// and the pages give them their live texts. An even first byte makes the rest a whole package list,
// an odd one the body of one string package; the rest of the first byte picks the strings.
//
// A package that is rewritten must be rewritten again to the same bytes, and one that is given no
// new texts must come back as it was, up to its end block. Where the sandbox's own HII database
// reads the package too, it must find the new texts in their places and every other string as it
// was, or as a copy of a new text.

#include <algorithm>
#include <cstdlib>

#include "sandbox/hii/package_lists.h"
#include "uefi/byte_reader.h"
#include "uefi/hii.h"
#include "uefi/string_package.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

bool IsNewText(std::span<const uefi::StringText> texts, const std::u16string& text) {
  return std::ranges::any_of(texts,
                             [&](const uefi::StringText& each) { return each.text == text; });
}

/// Whether the language's name ends before the blocks begin, as the sandbox reads it.
bool HasItsOwnLanguageName(uefi::ByteView package) {
  constexpr size_t kBlocksOffsetAt = 8;
  constexpr size_t kLanguageAt = 46;
  const auto blocks = uefi::ReadAt<uint32_t>(package, kBlocksOffsetAt);
  if (!blocks || *blocks <= kLanguageAt || *blocks > package.size()) return false;
  const uefi::ByteView name = package.subspan(kLanguageAt, *blocks - kLanguageAt);
  return std::ranges::find(name, 0) != name.end();
}

/// The sandbox reads only some kinds of blocks, one byte after another.
void CompareWithTheDatabase(uefi::ByteView package, uefi::ByteView replaced,
                            std::span<const uefi::StringText> texts) {
  if (!HasItsOwnLanguageName(package)) return;
  const auto before = sandbox::StringPackage::Parse(package);
  if (!before) return;
  const auto after = sandbox::StringPackage::Parse(replaced);
  Require(after.has_value() && after->languages() == before->languages());
  for (const uefi::StringText& text : texts) {
    const auto found = after->strings().find(text.id);
    Require(found != after->strings().end() && found->second == text.text);
  }
  Require(after->strings().size() == before->strings().size());
  for (const auto& [id, text] : before->strings()) {
    const std::u16string& now = after->strings().at(id);
    Require(now == text || IsNewText(texts, now));
  }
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
  CompareWithTheDatabase(package, *replaced, texts);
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
