#include "engine/languages.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/hii_strings.h"
#include "strings/driver.h"
#include "uefi/global_variables.h"
#include "uefi/text.h"

namespace engine {
namespace {

/// Owns what a LanguageInfo points at.
struct LanguageTexts {
  std::string code;
  std::u16string wide_code;
  std::u16string name;
};

std::string loaded_codes;
std::vector<LanguageTexts> texts;
std::vector<LanguageInfo> languages;
bool names_wanted = false;

std::string ReadText(const uefi::Variable& variable) {
  return uefi::AsciiTextIn(variable.Read().value_or({}));
}

std::string OfferedCodes() {
  std::string codes = ReadText(uefi::kPlatformLangCodes);
  if (codes.empty()) codes = ReadText(uefi::kPlatformLang);
  return codes.empty() ? "en-US" : codes;
}

}  // namespace

void LoadLanguageList() {
  const std::string codes = OfferedCodes();
  if (codes == loaded_codes) return;
  loaded_codes = codes;

  texts.clear();
  for (size_t start = 0; start < codes.size();) {
    const size_t end = std::min(codes.find(';', start), codes.size());
    const std::string code = codes.substr(start, end - start);
    start = end + 1;
    if (code.empty()) continue;
    texts.push_back({code, uefi::Widen(code),
                     GetHiiString(kOwnStrings, str::LanguageName, code).value_or(u"")});
  }

  languages.clear();
  for (const LanguageTexts& text : texts) {
    languages.push_back({text.code.c_str(), text.wide_code.c_str(), text.name.c_str(), kNoString});
  }
  LanguageList = languages.data();
  LanguageCount = languages.size();
  if (names_wanted) PublishLanguageNames();
}

void PublishLanguageNames() {
  names_wanted = true;
  for (LanguageInfo& language : languages) {
    if (language.name_id == kNoString) {
      language.name_id = NewStringAllLanguages(kOwnStrings, language.name);
    }
  }
}

std::optional<uint16_t> FindLanguage(std::string_view code) {
  for (uint16_t index = 0; index < Languages().size(); ++index) {
    if (Languages()[index].code == code) return index;
  }
  return std::nullopt;
}

std::string_view CurrentLanguage() {
  if (CurrentLanguageCache[0] == '\0') SetCurrentLanguage(ReadText(uefi::kPlatformLang));
  return {CurrentLanguageCache.begin(), std::ranges::find(CurrentLanguageCache, '\0')};
}

bool SetCurrentLanguage(std::string_view code) {
  if (code.size() >= CurrentLanguageCache.size()) return false;
  uefi::CopyText(CurrentLanguageCache, code);
  return true;
}

}  // namespace engine
