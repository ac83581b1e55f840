#include "tui/version_strings.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/hii_strings.h"
#include "engine/languages.h"
#include "platform/firmware_version.h"
#include "strings/driver.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/text.h"

namespace tui {
namespace {

/// The lines print their numbers in hexadecimal, so each decimal digit takes a nibble.
struct Version {
  uint32_t major;
  uint32_t minor;
  uint32_t build;
  uint32_t year;
};

constexpr Version kBuiltInVersion = {0x2, 0x17, 0x1246, 0x2019};
constexpr std::string_view kVersionPattern = "M.mm.bbbb.yyyy";

/// The digits of `text` that stand where the pattern has `field`.
std::optional<uint32_t> ReadField(std::string_view text, char field) {
  uint32_t value = 0;
  for (size_t position = 0; position < kVersionPattern.size(); ++position) {
    if (kVersionPattern[position] != field) continue;
    if (position >= text.size() || !uefi::IsDigit(text[position])) return std::nullopt;
    value = value << 4 | (text[position] - '0');
  }
  return value;
}

std::u16string FormatVersion(const std::u16string& format, const Version& version) {
  return uefi::Format(format, version.major, version.minor, version.build, version.year);
}

std::u16string VersionLine(const std::u16string& format) {
  return FormatFirmwareVersion(format).value_or(FormatVersion(format, kBuiltInVersion));
}

std::u16string TitleLine(const std::u16string& format) {
  return uefi::Format(format, kBuiltInVersion.year);
}

using Filler = std::u16string (*)(const std::u16string&);

/// False when the string is missing in that language. A string that was filled before has no
/// placeholders left and is not written again: each write rebuilds the language's whole package.
bool Fill(uint16_t id, Filler fill, const engine::LanguageInfo& language) {
  const auto format = engine::GetHiiString(engine::kOwnStrings, id, language.code);
  if (!format) return false;
  if (std::u16string text = fill(*format); text != *format) {
    engine::PutHiiString(engine::kOwnStrings, id, language.code, text);
  }
  return true;
}

/// Language by language, the strings in their order. The first one missing ends the pass.
void FillInEveryLanguage(std::initializer_list<std::pair<uint16_t, Filler>> strings) {
  for (const engine::LanguageInfo& language : engine::Languages()) {
    for (const auto& [id, fill] : strings) {
      if (!Fill(id, fill, language)) return;
    }
  }
}

}  // namespace

uefi::Result<std::u16string> FormatFirmwareVersion(const std::u16string& format) {
  const auto* protocol = uefi::Locate<platform::FirmwareVersionProtocol>();
  if (!protocol) return uefi::Error{EFI_NOT_FOUND};
  const char* characters = nullptr;
  size_t size = 0;
  const EFI_STATUS status = protocol->GetText(protocol->kSetupVersion, &characters, &size);
  if (EFI_ERROR(status)) return uefi::Error{status};

  const std::string_view text(characters, characters ? size : 0);
  const auto major = ReadField(text, 'M');
  const auto minor = ReadField(text, 'm');
  const auto build = ReadField(text, 'b');
  const auto year = ReadField(text, 'y');
  if (!major || !minor || !build || !year) return uefi::Error{EFI_INVALID_PARAMETER};
  return FormatVersion(format, {*major, *minor, *build, *year});
}

void FillVersionString() { FillInEveryLanguage({{str::VersionLine, VersionLine}}); }

void FillTitleAndVersionStrings() {
  FillInEveryLanguage({{str::VersionLine, VersionLine}, {str::SetupTitleLine, TitleLine}});
}

}  // namespace tui
