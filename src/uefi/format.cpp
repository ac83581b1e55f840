#include "uefi/format.h"

#include <algorithm>
#include <iterator>

#include "uefi/text.h"

namespace uefi {
namespace {

/// A width comes from a string package, so it must not be able to exhaust the pool.
constexpr size_t kMaxWidth = 1024;

constexpr std::string_view kWarningNames[] = {
    "EFI_SUCCESS",
    "EFI_WARN_UNKNOWN_GLYPH",
    "EFI_WARN_DELETE_FAILURE",
    "EFI_WARN_WRITE_FAILURE",
    "EFI_WARN_BUFFER_TOO_SMALL",
    "EFI_WARN_STALE_DATA",
    "EFI_WARN_FILE_SYSTEM",
    "EFI_WARN_RESET_REQUIRED",
};

/// From error 1 on.
constexpr std::string_view kErrorNames[] = {
    "EFI_LOAD_ERROR",           "EFI_INVALID_PARAMETER",  "EFI_UNSUPPORTED",
    "EFI_BAD_BUFFER_SIZE",      "EFI_BUFFER_TOO_SMALL",   "EFI_NOT_READY",
    "EFI_DEVICE_ERROR",         "EFI_WRITE_PROTECTED",    "EFI_OUT_OF_RESOURCES",
    "EFI_VOLUME_CORRUPTED",     "EFI_VOLUME_FULL",        "EFI_NO_MEDIA",
    "EFI_MEDIA_CHANGED",        "EFI_NOT_FOUND",          "EFI_ACCESS_DENIED",
    "EFI_NO_RESPONSE",          "EFI_NO_MAPPING",         "EFI_TIMEOUT",
    "EFI_NOT_STARTED",          "EFI_ALREADY_STARTED",    "EFI_ABORTED",
    "EFI_ICMP_ERROR",           "EFI_TFTP_ERROR",         "EFI_PROTOCOL_ERROR",
    "EFI_INCOMPATIBLE_VERSION", "EFI_SECURITY_VIOLATION", "EFI_CRC_ERROR",
    "EFI_END_OF_MEDIA",         "EFI_UNDEFINED_29",       "EFI_UNDEFINED_30",
};

std::u16string Digits(uint64_t value, unsigned base, bool upper_case = false) {
  const char* const alphabet = upper_case ? "0123456789ABCDEF" : "0123456789abcdef";
  char16_t digits[20];
  char16_t* first = std::end(digits);
  do {
    *--first = alphabet[value % base];
    value /= base;
  } while (value != 0);
  return {first, std::end(digits)};
}

std::u16string StatusName(uint64_t status) {
  if (status < std::size(kWarningNames)) return Widen(kWarningNames[status]);
  const uint64_t error = (status ^ kErrorBit) - 1;
  if (error < std::size(kErrorNames)) return Widen(kErrorNames[error]);
  return Format(u"Status Code(%X)", status);
}

std::u16string GuidText(const EFI_GUID& guid, bool upper_case) {
  const uint8_t* tail = guid.Data4;
  return Format(upper_case ? u"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"
                           : u"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                guid.Data1, guid.Data2, guid.Data3, tail[0], tail[1], tail[2], tail[3], tail[4],
                tail[5], tail[6], tail[7]);
}

}  // namespace

class Formatter {
 public:
  Formatter(std::u16string_view format, FormatArguments arguments)
      : format_(format), arguments_(arguments.begin(), arguments.size()) {}

  std::u16string Run() {
    std::u16string text;
    while (!format_.empty()) {
      const char16_t character = Take();
      if (character != u'%' || Accept(u'%')) {
        text += character;
      } else {
        text += Directive();
      }
    }
    return text;
  }

 private:
  using Kind = FormatArgument::Kind;

  char16_t Take() {
    const char16_t character = format_.front();
    format_.remove_prefix(1);
    return character;
  }

  bool Accept(char16_t character) {
    if (!format_.starts_with(character)) return false;
    format_.remove_prefix(1);
    return true;
  }

  const FormatArgument* NextArgument() {
    return next_ < arguments_.size() ? &arguments_[next_++] : nullptr;
  }

  size_t Width() {
    if (Accept(u'*')) {
      const FormatArgument* argument = NextArgument();
      return argument && argument->number_ <= kMaxWidth ? argument->number_ : 0;
    }
    size_t width = 0;
    while (!format_.empty() && IsDigit(format_.front())) {
      width = std::min(width * 10 + (Take() - u'0'), kMaxWidth);
    }
    return width;
  }

  std::u16string Directive() {
    const bool zeros = Accept(u'0');
    const size_t width = Width();
    while (Accept(u'l')) continue;
    if (format_.empty()) return {};

    const char16_t letter = Take();
    if (std::u16string_view(u"sSacdixXpgGr").find(letter) == std::u16string_view::npos) {
      return {u'%', letter};
    }
    const FormatArgument* argument = NextArgument();
    std::u16string text = argument ? Convert(letter, *argument) : u"?";
    if (text.size() >= width) return text;

    const bool pad_with_zeros = zeros && argument && IsNumber(*argument);
    const size_t position = pad_with_zeros && text.starts_with(u'-') ? 1 : 0;
    return text.insert(position, width - text.size(), pad_with_zeros ? u'0' : u' ');
  }

  static bool IsNumber(const FormatArgument& argument) {
    return argument.kind_ == Kind::Signed || argument.kind_ == Kind::Unsigned;
  }

  static std::u16string Convert(char16_t letter, const FormatArgument& argument) {
    if (IsNumber(argument)) return ConvertNumber(letter, argument);
    if (argument.kind_ == Kind::Guid) {
      if (letter != u'g' && letter != u'G') return u"?";
      return GuidText(*static_cast<const EFI_GUID*>(argument.data_), letter == u'G');
    }
    if (letter != u's' && letter != u'S' && letter != u'a') return u"?";
    if (argument.kind_ == Kind::NarrowText) {
      return Widen({static_cast<const char*>(argument.data_), argument.size_});
    }
    return std::u16string(
        std::u16string_view(static_cast<const char16_t*>(argument.data_), argument.size_));
  }

  static std::u16string ConvertNumber(char16_t letter, const FormatArgument& argument) {
    const uint64_t value = argument.number_;
    switch (letter) {
      case u'c': return {static_cast<char16_t>(value)};
      case u'd':
      case u'i':
        if (argument.kind_ == Kind::Signed && static_cast<int64_t>(value) < 0) {
          return u'-' + Digits(0 - value, 10);
        }
        return Digits(value, 10);
      case u'x':
      case u'X':
      case u'p':
        return Digits(argument.size_ == sizeof(value) ? value : static_cast<uint32_t>(value), 16,
                      letter != u'x');
      case u'r': return StatusName(value);
      default: return u"?";
    }
  }

  std::u16string_view format_;
  std::span<const FormatArgument> arguments_;
  size_t next_ = 0;
};

std::u16string FormatList(std::u16string_view format, FormatArguments arguments) {
  return Formatter(format, arguments).Run();
}

std::string FormatList(std::string_view format, FormatArguments arguments) {
  std::string text;
  for (char16_t character : FormatList(Widen(format), arguments)) {
    text += character <= 0xFF ? static_cast<char>(character) : '?';
  }
  return text;
}

}  // namespace uefi
