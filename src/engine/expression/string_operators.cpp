#include "engine/expression/string_operators.h"

#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "uefi/format.h"
#include "uefi/text.h"

namespace engine {
namespace {

using Outcome = StringOperators::Outcome;
using uefi::Error;

constexpr Error kWrongOperand{EFI_UNSUPPORTED};
constexpr size_t kNowhere = std::u16string::npos;
/// Without a limit, a few dozen opcodes that each double a string would use up all memory.
constexpr size_t kLongestString = 0x4000;

enum StringFormat : uint16_t { kUnsignedDecimal, kSignedDecimal, kLowerHex, kUpperHex };
enum FindFormat : uint16_t { kExactCase, kAnyCase };
enum SpanFlags : uint16_t { kFirstInside, kFirstOutside };

Outcome ParseNumber(const std::u16string& text) {
  constexpr std::u16string_view kHexPrefix = u"0X";
  constexpr size_t kMaxHexDigits = 16;

  const size_t prefix = uefi::ToUpperAscii(text).find(kHexPrefix);
  if (prefix == kNowhere) return IfrValue::Number(uefi::ParseUnsigned(text).value_or(0));

  const std::u16string_view rest = std::u16string_view(text).substr(prefix + kHexPrefix.size());
  size_t count = 0;
  while (count < rest.size() && uefi::HexDigitValue(rest[count])) ++count;
  if (count > kMaxHexDigits) return Error{EFI_BUFFER_TOO_SMALL};
  return IfrValue::Number(uefi::ParseUnsigned(rest.substr(0, count), 16).value_or(0));
}

/// `ranges` holds pairs of a lowest and a highest character.
bool InRanges(char16_t character, std::u16string_view ranges) {
  for (; ranges.size() >= 2; ranges.remove_prefix(2)) {
    if (character >= ranges[0] && character <= ranges[1]) return true;
  }
  return false;
}

}  // namespace

uefi::Result<std::u16string> StringOperators::TextOf(const IfrValue& value) const {
  if (!value.IsString()) return kWrongOperand;
  if (value.string_id() == kNoString) return Error{EFI_NOT_FOUND};
  std::optional<std::u16string> text = GetHiiString(strings_, value.string_id());
  if (!text) return Error{EFI_NOT_FOUND};
  return *std::move(text);
}

uefi::Result<std::pair<std::u16string, std::u16string>> StringOperators::TextsOf(
    const IfrValue& first, const IfrValue& second) const {
  if (!first.IsString() || !second.IsString()) return kWrongOperand;
  auto first_text = TextOf(first);
  auto second_text = TextOf(second);
  if (!first_text || !second_text) return Error{EFI_NOT_FOUND};
  return std::pair(*std::move(first_text), *std::move(second_text));
}

Outcome StringOperators::NewString(std::u16string_view text) const {
  if (text.size() > kLongestString) return Error{EFI_OUT_OF_RESOURCES};
  const uint16_t id = NewStringAllLanguages(strings_, text);
  if (id == kNoString) return Error{EFI_OUT_OF_RESOURCES};
  return IfrValue::String(id);
}

Outcome StringOperators::StringRef(const IfrValue& id) const {
  if (!id.IsInteger() || id.number > UINT16_MAX) return Error{EFI_NOT_FOUND};
  const IfrValue string = IfrValue::String(id.string_id());
  return TextOf(string) ? string : NewString(u"");
}

Outcome StringOperators::ToString(const IfrValue& value, uint16_t format) const {
  if (value.IsString()) return value;
  if (value.IsBoolean()) return NewString(value.IsTrue() ? u"True" : u"False");
  if (!value.IsInteger()) return kWrongOperand;
  switch (format) {
    case kUnsignedDecimal:
    case kSignedDecimal: return NewString(uefi::Format(u"%d", static_cast<int64_t>(value.number)));
    case kLowerHex: return NewString(uefi::Format(u"%x", value.number));
    case kUpperHex: return NewString(uefi::Format(u"%X", value.number));
    default: return Error{EFI_UNSUPPORTED};
  }
}

Outcome StringOperators::ToUint(const IfrValue& value) const {
  if (value.IsNumeric()) return IfrValue::Number(value.number);
  const auto text = TextOf(value);
  return text ? ParseNumber(*text) : text.error();
}

Outcome StringOperators::ToBoolean(const IfrValue& value) const {
  if (value.IsNumeric()) return IfrValue::Boolean(value.IsTrue());
  if (!value.IsString()) return value;
  const auto text = TextOf(value);
  if (!text) return Error{EFI_INVALID_PARAMETER};
  if (*text != u"true" && *text != u"false") return IfrValue{};
  return IfrValue::Boolean(*text == u"true");
}

Outcome StringOperators::ChangeCase(uefi::ifr::Op op, const IfrValue& string) const {
  auto text = TextOf(string);
  if (!text) return text.error();
  const auto collation = LocateUnicodeCollation();
  if (!collation) return collation.error();
  const auto change = op == uefi::ifr::Op::ToLower ? (*collation)->StrLwr : (*collation)->StrUpr;
  change(*collation, text->data());
  return NewString(*text);
}

Outcome StringOperators::Length(const IfrValue& string) const {
  const auto text = TextOf(string);
  if (!text) return Error{EFI_INVALID_PARAMETER};
  return IfrValue::Number(text->size());
}

Outcome StringOperators::Catenate(const IfrValue& left, const IfrValue& right) const {
  const auto texts = TextsOf(left, right);
  return texts ? NewString(texts->first + texts->second) : texts.error();
}

Outcome StringOperators::Match(const IfrValue& pattern, const IfrValue& string) const {
  const auto texts = TextsOf(string, pattern);
  if (!texts) return texts.error();
  const auto collation = LocateUnicodeCollation();
  if (!collation) return collation.error();
  return IfrValue::Boolean(
      (*collation)->MetaiMatch(*collation, texts->first.c_str(), texts->second.c_str()));
}

Outcome StringOperators::Mid(const IfrValue& string, const IfrValue& index,
                             const IfrValue& length) const {
  if (!index.IsInteger() || !length.IsInteger()) return kWrongOperand;
  const auto text = TextOf(string);
  if (!text) return text.error();
  return NewString(index.number < text->size() ? text->substr(index.number, length.number) : u"");
}

Outcome StringOperators::Token(const IfrValue& string, const IfrValue& delimiter,
                               const IfrValue& index) const {
  if (!index.IsInteger()) return kWrongOperand;
  const auto texts = TextsOf(string, delimiter);
  if (!texts) return texts.error();

  std::u16string_view rest = texts->first;
  const std::u16string& separator = texts->second;
  const auto token_end = [&] { return separator.empty() ? kNowhere : rest.find(separator); };
  for (uint64_t skipped = 0; skipped < index.number; ++skipped) {
    const size_t end = token_end();
    if (end == kNowhere) return NewString(u"");
    rest.remove_prefix(end + separator.size());
  }
  return NewString(rest.substr(0, token_end()));
}

Outcome StringOperators::Find(const IfrValue& string, const IfrValue& sought, const IfrValue& start,
                              uint16_t format) const {
  if (!start.IsInteger() || format > kAnyCase) return kWrongOperand;
  auto texts = TextsOf(string, sought);
  if (!texts) return texts.error();

  auto& [text, part] = *texts;
  if (format == kAnyCase) {
    text = uefi::ToUpperAscii(text);
    part = uefi::ToUpperAscii(part);
  }
  static_assert(kNowhere == UINT64_MAX);
  return IfrValue::Number(start.number < text.size() ? text.find(part, start.number) : kNowhere);
}

Outcome StringOperators::Span(const IfrValue& string, const IfrValue& ranges, const IfrValue& start,
                              uint16_t flags) const {
  if (!start.IsInteger() || flags > kFirstOutside) return kWrongOperand;
  const auto texts = TextsOf(string, ranges);
  if (!texts) return texts.error();

  const auto& [text, pairs] = *texts;
  if (start.number >= text.size()) return Error{EFI_UNSUPPORTED};
  size_t position = start.number;
  while (position < text.size() && InRanges(text[position], pairs) != (flags == kFirstInside)) {
    ++position;
  }
  return IfrValue::Number(position);
}

}  // namespace engine
