#pragma once

#include <cstring>
#include <optional>
#include <string>

#include "uefi/bytes.h"

namespace uefi {

/// The bounds-checked way through bytes that come from outside.
///
/// A read past the end gives zeros and marks the reader as failed, and so do all reads after it.
/// A parser reads a whole record and then asks `ok()` once.
class ByteReader {
 public:
  explicit ByteReader(ByteView bytes) : bytes_(bytes) {}

  bool ok() const { return ok_; }
  size_t position() const { return position_; }
  size_t remaining() const { return bytes_.size() - position_; }
  /// Also true after a failure, so that a loop over records ends.
  bool AtEnd() const { return remaining() == 0; }
  /// What has not been read yet.
  ByteView Rest() const { return bytes_.subspan(position_); }

  /// The next `count` bytes, or none.
  ByteView Take(size_t count) {
    if (count > remaining()) {
      Fail();
      return {};
    }
    position_ += count;
    return bytes_.subspan(position_ - count, count);
  }

  void Skip(size_t count) { Take(count); }

  void Seek(size_t position) {
    if (!ok_ || position > bytes_.size()) return Fail();
    position_ = position;
  }

  /// A little-endian number or a fixed record, at any alignment.
  template <PlainData T>
  T Read() {
    T value{};
    const ByteView source = Take(sizeof(T));
    if (!source.empty()) std::memcpy(MutableBytesOf(value).data(), source.data(), sizeof(T));
    return value;
  }

  uint8_t U8() { return Read<uint8_t>(); }
  uint16_t U16() { return Read<uint16_t>(); }
  uint32_t U24() { return static_cast<uint32_t>(LoadLittleEndian(Take(3))); }
  uint32_t U32() { return Read<uint32_t>(); }
  uint64_t U64() { return Read<uint64_t>(); }
  uint16_t BigU16() { return __builtin_bswap16(U16()); }
  uint32_t BigU32() { return __builtin_bswap32(U32()); }

  /// Text up to its terminator, which is consumed. A missing terminator is a failure.
  std::u16string WideText() { return Text<char16_t>(); }
  std::string AsciiText() { return Text<char>(); }

  /// For a parser that finds the bytes wrong for reasons of its own.
  void Fail() {
    ok_ = false;
    position_ = bytes_.size();
  }

 private:
  // Finds the terminator first and copies the text once: parsers of string packages read
  // thousands of texts, and one push for each character dominated them.
  template <typename Char>
  std::basic_string<Char> Text() {
    const size_t count = remaining() / sizeof(Char);
    const uint8_t* start = bytes_.data() + position_;
    for (size_t length = 0; length < count; ++length) {
      Char character;
      std::memcpy(&character, start + length * sizeof(Char), sizeof(Char));
      if (character != 0) continue;
      std::basic_string<Char> text(length, Char{});
      std::memcpy(text.data(), start, length * sizeof(Char));
      position_ += (length + 1) * sizeof(Char);
      return text;
    }
    Fail();
    return {};
  }

  ByteView bytes_;
  size_t position_ = 0;
  bool ok_ = true;
};

/// The `size` bytes at `offset`, if all of them are there.
template <typename Byte>
std::optional<std::span<Byte>> Slice(std::span<Byte> bytes, size_t offset, size_t size) {
  if (offset > bytes.size() || size > bytes.size() - offset) return std::nullopt;
  return bytes.subspan(offset, size);
}

/// The number or record at `offset`, if all of it is there.
template <PlainData T>
std::optional<T> ReadAt(ByteView bytes, size_t offset = 0) {
  ByteReader reader(bytes);
  reader.Seek(offset);
  const T value = reader.Read<T>();
  if (!reader.ok()) return std::nullopt;
  return value;
}

/// Stores a number or record at `offset`. False, and nothing stored, when it does not fit.
template <PlainData T>
bool WriteAt(MutableByteView bytes, size_t offset, const T& value) {
  const auto target = Slice(bytes, offset, sizeof(T));
  if (target) std::memcpy(target->data(), &value, sizeof(T));
  return target.has_value();
}

/// As many whole elements as the bytes hold, such as the option numbers of `BootOrder`.
template <PlainData T>
std::vector<T> ReadArray(ByteView bytes) {
  std::vector<T> elements(bytes.size() / sizeof(T));
  ByteReader reader(bytes);
  for (T& element : elements) element = reader.Read<T>();
  return elements;
}

}  // namespace uefi
