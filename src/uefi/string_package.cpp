#include "uefi/string_package.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

#include "uefi/byte_reader.h"
#include "uefi/hii.h"

namespace uefi {
namespace {

/// The kinds of string information blocks.
enum class Block : uint8_t {
  End = 0x00,
  Scsu = 0x10,
  ScsuWithFont = 0x11,
  ManyScsu = 0x12,
  ManyScsuWithFont = 0x13,
  Ucs2 = 0x14,
  Ucs2WithFont = 0x15,
  ManyUcs2 = 0x16,
  ManyUcs2WithFont = 0x17,
  Duplicate = 0x20,
  SkipMany = 0x21,
  SkipFew = 0x22,
  Extended1 = 0x30,
  Extended2 = 0x31,
  Extended4 = 0x32,
};

#pragma pack(push, 1)
/// What follows the package header, before the language's name.
struct StringPackageHeader {
  uint32_t header_size;
  uint32_t blocks_offset;
  char16_t language_window[16];
  uint16_t language_name;
};
#pragma pack(pop)
static_assert(sizeof(StringPackageHeader) == 42);

/// Where the first zero character of `text` begins, if it has one. Wide texts are searched eight
/// bytes at a time: they are most of a package, and each string's blocks are walked in every
/// language.
template <typename Char>
std::optional<size_t> FindZero(ByteView text) {
  size_t at = 0;
  if constexpr (sizeof(Char) == 2) {
    constexpr uint64_t kLowBits = 0x0001'0001'0001'0001;
    constexpr uint64_t kHighBits = 0x8000'8000'8000'8000;
    for (; at + sizeof(uint64_t) <= text.size(); at += sizeof(uint64_t)) {
      uint64_t word;
      std::memcpy(&word, &text[at], sizeof(word));
      // The lowest bit that is set marks the first character that is zero.
      if (const uint64_t zeros = (word - kLowBits) & ~word & kHighBits) {
        return at + std::countr_zero(zeros) / 16 * sizeof(Char);
      }
    }
  }
  for (; at + sizeof(Char) <= text.size(); at += sizeof(Char)) {
    if (std::all_of(&text[at], &text[at] + sizeof(Char), [](uint8_t byte) { return byte == 0; }))
      return at;
  }
  return std::nullopt;
}

/// Passes over one text, its terminating zero included.
template <typename Char>
void SkipText(ByteReader& reader) {
  const std::optional<size_t> zero = FindZero<Char>(reader.Rest());
  // Fails when there is no zero.
  reader.Skip(zero ? *zero + sizeof(Char) : reader.remaining() + 1);
}

void SkipTexts(ByteReader& reader, size_t count, bool wide) {
  for (size_t i = 0; i < count && reader.ok(); ++i) {
    wide ? SkipText<char16_t>(reader) : SkipText<char>(reader);
  }
}

/// The new texts by id. The ids of a package rise from block to block, so the text that a string
/// may have is always the next one.
std::vector<const StringText*> SortedById(std::span<const StringText> texts) {
  std::vector<const StringText*> sorted;
  for (const StringText& text : texts) sorted.push_back(&text);
  std::ranges::sort(sorted, {}, &StringText::id);
  return sorted;
}

/// Walks the blocks, and copies what lies between the strings that get new texts.
class Rewriter {
 public:
  Rewriter(ByteView package, std::span<const StringText> texts, Bytes& out)
      : package_(package), reader_(package), texts_(SortedById(texts)), out_(out) {}

  bool Run() {
    const size_t start = out_.size();
    if (Rewrite()) {
      const auto length = static_cast<uint32_t>(out_.size() - start);
      WriteAt(out_, start, EFI_HII_PACKAGE_HEADER{length, EFI_HII_PACKAGE_STRINGS});
      return true;
    }
    out_.resize(start);
    return false;
  }

 private:
  bool Rewrite() {
    constexpr size_t kHeaderSize = sizeof(EFI_HII_PACKAGE_HEADER);
    reader_.Skip(kHeaderSize);
    const auto header = reader_.Read<StringPackageHeader>();
    reader_.Seek(header.blocks_offset);
    if (!reader_.ok() || header.blocks_offset < kHeaderSize + sizeof(header)) return false;
    // The new texts rarely make a package longer by more than a little.
    const size_t room = out_.size() + package_.size() + 64;
    if (out_.capacity() < room) out_.reserve(std::max(room, 2 * out_.capacity()));
    AppendValue(out_, EFI_HII_PACKAGE_HEADER{});
    copied_ = kHeaderSize;

    for (Block block = reader_.Read<Block>(); block != Block::End; block = reader_.Read<Block>()) {
      if (!Pass(block, reader_.position() - sizeof(block)) || !reader_.ok()) return false;
    }
    if (!reader_.ok() || replaced_ != texts_.size()) return false;
    CopyUpTo(reader_.position());
    return true;
  }

  /// Reads the block that begins at `start`, and writes its string's new text if it has one.
  bool Pass(Block block, size_t start) {
    switch (block) {
      case Block::Ucs2:
      case Block::Ucs2WithFont: return Text(block, start);
      case Block::Scsu: SkipText<char>(reader_); return Strings(1);
      case Block::ScsuWithFont:
        reader_.U8();
        SkipText<char>(reader_);
        return Strings(1);
      case Block::ManyScsu:
      case Block::ManyUcs2: {
        const uint16_t count = reader_.U16();
        SkipTexts(reader_, count, block == Block::ManyUcs2);
        return Strings(count);
      }
      case Block::ManyScsuWithFont:
      case Block::ManyUcs2WithFont: {
        reader_.U8();
        const uint16_t count = reader_.U16();
        SkipTexts(reader_, count, block == Block::ManyUcs2WithFont);
        return Strings(count);
      }
      case Block::Duplicate: reader_.U16(); return Strings(1);
      case Block::SkipMany: id_ += reader_.U16(); return true;
      case Block::SkipFew: id_ += reader_.U8(); return true;
      case Block::Extended1: reader_.U8(); return Extended(reader_.U8(), start);
      case Block::Extended2: reader_.U8(); return Extended(reader_.U16(), start);
      case Block::Extended4: reader_.U8(); return Extended(reader_.U32(), start);
      default: return false;
    }
  }

  /// One string in UCS-2, perhaps with a font.
  bool Text(Block block, size_t start) {
    const bool with_font = block == Block::Ucs2WithFont;
    const uint8_t font = with_font ? reader_.U8() : 0;
    SkipText<char16_t>(reader_);
    const StringText* text = NewTextOf(id_++);
    if (!text || !reader_.ok()) return true;
    CopyUpTo(start);
    AppendValue(out_, block);
    if (with_font) out_.push_back(font);
    Append(out_, ElementBytes(std::span(text->text.c_str(), text->text.size() + 1)));
    copied_ = reader_.position();
    return true;
  }

  /// Strings that cannot be given new texts one by one.
  bool Strings(size_t count) {
    for (size_t i = 0; i < count; ++i) {
      if (NewTextOf(id_++)) return false;
    }
    return true;
  }

  /// A block that holds no string, `length` bytes long in all.
  bool Extended(size_t length, size_t start) {
    const size_t read = reader_.position() - start;
    if (length < read) return false;
    reader_.Skip(length - read);
    return true;
  }

  void CopyUpTo(size_t end) { Append(out_, package_.subspan(copied_, end - copied_)); }

  /// Also takes the text, since each id comes once.
  const StringText* NewTextOf(size_t id) {
    if (replaced_ == texts_.size() || texts_[replaced_]->id != id) return nullptr;
    return texts_[replaced_++];
  }

  ByteView package_;
  ByteReader reader_;
  std::vector<const StringText*> texts_;
  /// Holds the package, as far as it has been copied or written, after what it held before.
  Bytes& out_;
  /// Where the part of the package that has not been copied yet begins.
  size_t copied_ = 0;
  size_t id_ = 1;
  /// The texts written so far, which are the first of `texts_`.
  size_t replaced_ = 0;
};

}  // namespace

std::optional<Bytes> ReplaceStrings(ByteView package, std::span<const StringText> texts) {
  Bytes replaced;
  if (!AppendReplacedStrings(replaced, package, texts)) return std::nullopt;
  return replaced;
}

bool AppendReplacedStrings(Bytes& out, ByteView package, std::span<const StringText> texts) {
  return Rewriter(package, texts, out).Run();
}

}  // namespace uefi
