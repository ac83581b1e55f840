/*
 * Reads, edits and writes string packages and serves them through the HII string protocol. Parse
 * keeps the bytes unread when SerializedLanguages finds them to be in the form that Serialize
 * writes; otherwise ReadBlocks builds the map of strings at once. From then on a package holds its
 * map, its bytes or both, but never neither: strings() makes the map from the bytes, Serialize()
 * the bytes from the map, and EditStrings() drops the bytes because they are about to go stale.
 * The protocol functions work on the map of the language that FindLanguage picks.
 */
#include <strings.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "sandbox/hii/package_lists.h"
#include "sandbox/services.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/protocol/hii_string.h"
#include "uefi/text.h"

namespace sandbox {
namespace {

using Self = EFI_HII_STRING_PROTOCOL;

// The kinds of block understood here. Text and Duplicate each define the next id; the skips pass
// over ids, SkipMany with a 16-bit count and SkipFew with an 8-bit one.
enum class Block : uint8_t {
  End = 0x00,
  Text = 0x14,
  Duplicate = 0x20,
  SkipMany = 0x21,
  SkipFew = 0x22
};

/// What lies between the package header and the language codes.
#pragma pack(push, 1)
struct StringsHeader {
  // Counted from the start of the package up to and including the terminator of the language
  // codes.
  uint32_t header_size;
  // Also counted from the start of the package. Serialize puts the blocks right behind the header,
  // which makes the two equal.
  uint32_t blocks_offset;
  char16_t language_window[16];
  EFI_STRING_ID language_name;
};
#pragma pack(pop)

// "en-US;en" gives "en-US". Without a semicolon, find returns npos and the whole text is taken.
std::string PrimaryLanguage(const StringPackage& package) {
  return package.languages().substr(0, package.languages().find(';'));
}

StringPackage* FindLanguage(PackageList& list, const char* language) {
  for (StringPackage& package : list.string_packages) {
    // Case is ignored, and secondary languages do not count.
    if (strcasecmp(PrimaryLanguage(package).c_str(), language) == 0) return &package;
  }
  return nullptr;
}

// The highest id in any language, or 0 when there are no strings, which makes 1 the first new id.
// Packages that were kept unread are read here.
EFI_STRING_ID LastId(const PackageList& list) {
  EFI_STRING_ID last = 0;
  for (const StringPackage& package : list.string_packages) {
    if (!package.strings().empty()) last = std::max(last, package.strings().rbegin()->first);
  }
  return last;
}

/// The new identifier exists in every language; in the others its text is empty.
EFI_STATUS NewString(Self*, EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
                     const char16_t*, const char16_t* text, const EFI_FONT_INFO*) {
  if (id == nullptr || language == nullptr || text == nullptr) return EFI_INVALID_PARAMETER;
  PackageList* list = FindPackageList(handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  // Checked before a language is added, so that a full list is left unchanged.
  if (LastId(*list) == UINT16_MAX) return EFI_OUT_OF_RESOURCES;
  if (FindLanguage(*list, language) == nullptr) list->string_packages.emplace_back(language);
  *id = LastId(*list) + 1;
  // Indexing the map creates the empty text. As every language gets the id, LastId moves on for
  // all of them.
  for (StringPackage& package : list->string_packages) package.EditStrings()[*id];
  FindLanguage(*list, language)->EditStrings()[*id] = text;
  return EFI_SUCCESS;
}

EFI_STATUS GetString(Self*, const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id,
                     char16_t* text, size_t* size, EFI_FONT_INFO** font) {
  if (language == nullptr || id == 0 || size == nullptr || handle == nullptr)
    return EFI_INVALID_PARAMETER;
  PackageList* list = FindPackageList(handle);
  if (list == nullptr) return EFI_NOT_FOUND;
  if (font != nullptr) *font = nullptr;
  if (const StringPackage* package = FindLanguage(*list, language);
      package != nullptr && package->strings().contains(id)) {
    const std::u16string& found = package->strings().at(id);
    // The size is in bytes and includes the terminator.
    return GiveSized(found.c_str(), (found.size() + 1) * sizeof(char16_t), size, text);
  }
  // Tells an id that only other languages have from one that does not exist at all.
  for (const StringPackage& other : list->string_packages) {
    if (other.strings().contains(id)) return EFI_INVALID_LANGUAGE;
  }
  return EFI_NOT_FOUND;
}

EFI_STATUS SetString(Self*, EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language,
                     const char16_t* text, const EFI_FONT_INFO*) {
  if (language == nullptr || id == 0 || text == nullptr || handle == nullptr)
    return EFI_INVALID_PARAMETER;
  PackageList* list = FindPackageList(handle);
  StringPackage* package = list != nullptr ? FindLanguage(*list, language) : nullptr;
  // Only ids above the last are refused. An id within the range that this language lacks is
  // created by the assignment.
  if (package == nullptr || id > LastId(*list)) return EFI_NOT_FOUND;
  package->EditStrings()[id] = text;
  return EFI_SUCCESS;
}

EFI_STATUS GetLanguages(Self*, EFI_HII_HANDLE handle, char* languages, size_t* size) {
  const PackageList* list = FindPackageList(handle);
  if (list == nullptr || list->string_packages.empty()) return EFI_NOT_FOUND;
  std::string all;
  // Secondary languages are listed too: "en-US;en" and "fr" give "en-US;en;fr".
  for (const StringPackage& package : list->string_packages)
    all += (all.empty() ? "" : ";") + package.languages();
  return GiveSized(all.c_str(), all.size() + 1, size, languages);
}

/// Passes over a text and its terminator without copying it. It looks at four characters at a
/// time: the texts are most of a package, and every package is looked through as it comes.
void SkipWideText(uefi::ByteReader& reader) {
  constexpr uint64_t kLowBits = 0x0001'0001'0001'0001;
  // Subtracting 1 from a zero character sets its top bit, and `~word` rules out characters that
  // had it set already. A borrow can mark a character wrongly only above a real zero, so the
  // lowest mark is right.
  constexpr uint64_t kHighBits = 0x8000'8000'8000'8000;
  const uefi::ByteView rest = reader.Rest();
  size_t at = 0;
  for (uint64_t word; at + sizeof(word) <= rest.size(); at += sizeof(word)) {
    // Copied because the text may start at any address.
    std::memcpy(&word, &rest[at], sizeof(word));
    // The lowest bit that is set marks the first character that is zero.
    if (const uint64_t zeros = (word - kLowBits) & ~word & kHighBits) {
      // For "AB", the terminator and "C", the lowest mark is bit 47. 47 / 16 = 2 characters come
      // before the zero, so 4 + 2 bytes are skipped.
      return reader.Skip(at + std::countr_zero(zeros) / 16 * sizeof(char16_t) + sizeof(char16_t));
    }
  }
  // At most three whole characters are left for this loop, or the zero would have been found
  // above.
  for (; at + sizeof(char16_t) <= rest.size(); at += sizeof(char16_t)) {
    if (rest[at] == 0 && rest[at + 1] == 0) return reader.Skip(at + sizeof(char16_t));
  }
  // No terminator before the end of the package. SerializedLanguages needs ok() at the end block,
  // so it then refuses the package.
  reader.Fail();
}

/// The languages of a package that holds just what `Serialize` writes: its headers, then a text
/// for each string, behind a skip where ids are left out, and the end. Nothing for any other.
std::optional<std::string> SerializedLanguages(uefi::ByteView package) {
  uefi::ByteReader reader(package);
  const auto package_header = reader.Read<EFI_HII_PACKAGE_HEADER>();
  const auto header = reader.Read<StringsHeader>();
  std::string languages = reader.AsciiText();
  const auto header_size = static_cast<uint32_t>(reader.position());
  // Each value is compared with the one that Serialize would write. A mismatch does not mean that
  // the package is malformed, only that ReadBlocks has to read it.
  if (!reader.ok() || package_header.Length != package.size() ||
      package_header.Type != EFI_HII_PACKAGE_STRINGS || header.header_size != header_size ||
      header.blocks_offset != header_size || header.language_name != 1 ||
      std::ranges::any_of(header.language_window, [](char16_t unit) { return unit != 0; })) {
    return std::nullopt;
  }

  // Wider than an id, so that running past 65535 is noticed instead of wrapping.
  for (uint32_t id = 1;;) {
    auto block = reader.Read<Block>();
    if (block == Block::SkipMany) {
      const uint16_t skipped = reader.U16();
      block = reader.Read<Block>();
      // Serialize writes a skip only for a real gap, and a text always follows it.
      if (skipped == 0 || block != Block::Text) return std::nullopt;
      id += skipped;
    }
    if (block == Block::End && reader.ok() && reader.AtEnd()) return languages;
    if (block != Block::Text || id > std::numeric_limits<EFI_STRING_ID>::max()) return std::nullopt;
    SkipWideText(reader);
    ++id;
  }
}

}  // namespace

std::optional<StringPackage> StringPackage::Parse(uefi::ByteView package) {
  std::optional<std::string> languages = SerializedLanguages(package);
  if (!languages) return ReadBlocks(package);
  StringPackage kept(*std::move(languages));
  // A new package starts with an empty map. Left in place, it would pass for the contents and the
  // bytes would never be read.
  kept.strings_.reset();
  kept.serialized_ = uefi::ToBytes(package);
  return kept;
}

std::optional<StringPackage> StringPackage::ReadBlocks(uefi::ByteView package) {
  uefi::ByteReader reader(package);
  reader.Skip(sizeof(EFI_HII_PACKAGE_HEADER));
  const auto header = reader.Read<StringsHeader>();
  StringPackage parsed(reader.AsciiText());
  Strings& strings = *parsed.strings_;
  // Goes by the stated offset, as other writers may leave a gap behind the language codes.
  reader.Seek(header.blocks_offset);

  // Wider than an id, so that ids which run past the last one make the package malformed.
  for (uint32_t id = 1; reader.ok();) {
    switch (reader.Read<Block>()) {
      case Block::End: return reader.ok() ? std::optional(std::move(parsed)) : std::nullopt;
      // The ids rise, so each string goes at the end.
      case Block::Text: strings.emplace_hint(strings.end(), id++, reader.WideText()); break;
      case Block::Duplicate: {
        // Refers to a string defined earlier in this package; an id not seen so far gives an empty
        // text.
        const auto original = strings.find(reader.U16());
        strings.emplace_hint(strings.end(), id++,
                             original != strings.end() ? original->second : u"");
        break;
      }
      // The count is added to the next id: a text, a skip of 3 and a text define ids 1 and 5.
      case Block::SkipMany: id += reader.U16(); break;
      case Block::SkipFew: id += reader.U8(); break;
      // The length of an unknown block is not known either, so nothing behind it can be read.
      default: reader.Fail();
    }
    // 65536 is allowed, since `id` stands there after string 65535. One more string takes it to
    // 65537 and fails.
    if (id > std::numeric_limits<EFI_STRING_ID>::max() + 1) reader.Fail();
  }
  return std::nullopt;
}

const StringPackage::Strings& StringPackage::strings() const {
  if (!strings_) {
    std::optional<StringPackage> read = ReadBlocks(serialized_);
    // Parse has already checked these bytes, or Serialize wrote them, so a failure means that the
    // two readers disagree.
    if (!read) Fatal("a string package that was read once no longer reads");
    strings_ = std::move(read->strings_);
  }
  return *strings_;
}

StringPackage::Strings& StringPackage::EditStrings() {
  // Must come before the clear: the bytes may be the only place that holds the strings. Callers
  // should fetch the reference anew for each change, as edits through one from before a Serialize
  // would not reach the kept bytes.
  strings();
  serialized_.clear();
  return *strings_;
}

const uefi::Bytes& StringPackage::Serialize() const {
  if (!serialized_.empty()) return serialized_;
  // For "en-US" this is 4 + 42 + 5 + 1 = 52.
  const auto header_size = static_cast<uint32_t>(sizeof(EFI_HII_PACKAGE_HEADER) +
                                                 sizeof(StringsHeader) + languages_.size() + 1);
  size_t text_size = 0;
  // The map is present here, because the bytes are empty only when it is.
  for (const auto& [id, text] : *strings_) text_size += (text.size() + 1) * sizeof(char16_t);
  uefi::Bytes& body = serialized_;
  // Room for the package header in front, for each text's block and for a skip before each.
  body.reserve(header_size + text_size + strings_->size() * 4 + 1);
  // A placeholder, as the length is known only once all blocks are written.
  uefi::AppendValue(body, EFI_HII_PACKAGE_HEADER{});
  uefi::AppendValue(body, StringsHeader{header_size, header_size, {}, 1});
  uefi::Append(body, uefi::ElementBytes(languages_));
  body.push_back('\0');

  EFI_STRING_ID next = 1;
  for (const auto& [id, text] : *strings_) {
    // With ids 1 and 5, `next` is 2 after the first, so a skip of 3 is written, which ReadBlocks
    // adds back to reach 5.
    if (id != next) {
      uefi::AppendValue(body, Block::SkipMany);
      uefi::AppendValue(body, static_cast<uint16_t>(id - next));
    }
    body.push_back(static_cast<uint8_t>(Block::Text));
    uefi::Append(body, uefi::ElementBytes(std::span(text.c_str(), text.size() + 1)));
    // After id 65535 this wraps to 0, which does no harm: ids rise, so no string follows.
    next = id + 1;
  }
  uefi::AppendValue(body, Block::End);
  uefi::WriteAt(
      body, 0, EFI_HII_PACKAGE_HEADER{static_cast<uint32_t>(body.size()), EFI_HII_PACKAGE_STRINGS});
  return serialized_;
}

void InstallHiiStrings() {
  // The null entry is GetSecondaryLanguages.
  static Self protocol{NewString, GetString, SetString, GetLanguages, nullptr};
  uefi::Publish(&protocol);
}

}  // namespace sandbox
