#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "uefi/base.h"

/// Text formatting with the firmware's directives, safe for formats that come from a string
/// package.
///
///     %s %S %a  text, UCS-2 or 8-bit      %c     a character
///     %d %i     decimal                   %x %X  hexadecimal; %p the same in upper case
///     %g %G     a GUID                    %r     the name of an `EFI_STATUS`
///     %%        a percent sign
///
/// A width, as digits or as `*`, may follow the percent sign; a leading zero pads with zeros. Each
/// argument knows its own type, so `l` is accepted but never needed. A directive whose argument is
/// missing or of the wrong kind prints "?".
namespace uefi {

/// One argument of a format. It refers to texts and GUIDs, and does not own them.
class FormatArgument {
 public:
  enum class Kind : uint8_t { Signed, Unsigned, WideText, NarrowText, Guid };

  template <typename T>
  requires std::is_integral_v<T> FormatArgument(T value)
      : kind_(std::is_signed_v<T> && !std::is_same_v<T, char> ? Kind::Signed : Kind::Unsigned),
        size_(sizeof(T)),
        number_(std::is_same_v<T, char> ? static_cast<uint8_t>(value)
                                        : static_cast<uint64_t>(value)) {}
  template <typename T>
  requires std::is_enum_v<T> FormatArgument(T value)
      : FormatArgument(static_cast<std::underlying_type_t<T>>(value)) {}
  FormatArgument(const void* pointer) : FormatArgument(reinterpret_cast<uintptr_t>(pointer)) {}

  FormatArgument(std::u16string_view text)
      : kind_(Kind::WideText), size_(text.size()), data_(text.data()) {}
  FormatArgument(std::string_view text)
      : kind_(Kind::NarrowText), size_(text.size()), data_(text.data()) {}
  FormatArgument(const std::u16string& text) : FormatArgument(std::u16string_view(text)) {}
  FormatArgument(const std::string& text) : FormatArgument(std::string_view(text)) {}
  FormatArgument(const char16_t* text) : FormatArgument(std::u16string_view(text ? text : u"")) {}
  FormatArgument(const char* text) : FormatArgument(std::string_view(text ? text : "")) {}
  FormatArgument(const EFI_GUID& guid) : kind_(Kind::Guid), data_(&guid) {}

 private:
  friend class Formatter;

  Kind kind_;
  size_t size_ = 0;  ///< Of a number in bytes, of a text in characters.
  uint64_t number_ = 0;
  const void* data_ = nullptr;
};

using FormatArguments = std::initializer_list<FormatArgument>;

std::u16string FormatList(std::u16string_view format, FormatArguments arguments);
std::string FormatList(std::string_view format, FormatArguments arguments);

/// `Format(u"Boot%04X", number)`.
template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments) {
  return FormatList(format, {FormatArgument(arguments)...});
}

/// The same for 8-bit text; characters above 0xFF become '?'.
template <typename... Arguments>
std::string Format(std::string_view format, const Arguments&... arguments) {
  return FormatList(format, {FormatArgument(arguments)...});
}

}  // namespace uefi
