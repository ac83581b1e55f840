#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace engine {

/// One language that the platform offers. The POST user-interface override of another driver is
/// given the list, so the layout is fixed. The texts live as long as the list.
struct LanguageInfo {
  /// As `PlatformLangCodes` spells it, such as "en-US".
  const char* code;
  const char16_t* wide_code;
  /// The language's name in that language.
  const char16_t* name;
  /// The same name as a string of the driver's own package, in every language, once
  /// PublishLanguageNames has run; kNoString before.
  uint16_t name_id;
};
static_assert(sizeof(LanguageInfo) == 32);

/// The list and its length, where the override driver can keep their addresses. Use Languages().
inline LanguageInfo* LanguageList = nullptr;
inline size_t LanguageCount = 0;

/// The value of the language control is an index into this list.
inline std::span<LanguageInfo> Languages() { return {LanguageList, LanguageCount}; }

/// Builds the list from `PlatformLangCodes`, or else `PlatformLang`, or else as en-US alone.
void LoadLanguageList();

/// Adds each language's name to the driver's own package, which takes a while, so it waits for
/// the override driver to be handed the list. A list loaded again after that gets them at once.
void PublishLanguageNames();

std::optional<uint16_t> FindLanguage(std::string_view code);

/// A language code padded with NULs.
using LanguageCode = std::array<char, 40>;

/// The language that strings are read in. While it is empty, the next read fills it from
/// `PlatformLang`. The graphical pages copy it aside and put it back.
inline LanguageCode CurrentLanguageCache{};

/// The code in CurrentLanguageCache, filling it first if need be; empty when there is none.
std::string_view CurrentLanguage();

/// Changes CurrentLanguageCache alone. False, and no change, for a code that does not fit.
bool SetCurrentLanguage(std::string_view code);

}  // namespace engine
