#pragma once

#include <string>

#include "engine/expression/ifr_value.h"
#include "uefi/result.h"

namespace engine {

/// The operators that read or make strings. Each string that they make is added to the package list
/// in every language.
class StringOperators {
 public:
  using Outcome = uefi::Result<IfrValue>;

  explicit StringOperators(EFI_HII_HANDLE strings) : strings_(strings) {}

  Outcome NewString(std::u16string_view text) const;
  Outcome StringRef(const IfrValue& id) const;

  Outcome ToString(const IfrValue& value, uint16_t format) const;
  Outcome ToUint(const IfrValue& value) const;
  Outcome ToBoolean(const IfrValue& value) const;
  /// TO_LOWER or TO_UPPER.
  Outcome ChangeCase(uefi::ifr::Op op, const IfrValue& string) const;

  Outcome Length(const IfrValue& string) const;
  Outcome Catenate(const IfrValue& left, const IfrValue& right) const;
  Outcome Match(const IfrValue& pattern, const IfrValue& string) const;
  Outcome Mid(const IfrValue& string, const IfrValue& index, const IfrValue& length) const;
  Outcome Token(const IfrValue& string, const IfrValue& delimiter, const IfrValue& index) const;
  Outcome Find(const IfrValue& string, const IfrValue& sought, const IfrValue& start,
               uint16_t format) const;
  Outcome Span(const IfrValue& string, const IfrValue& ranges, const IfrValue& start,
               uint16_t flags) const;

 private:
  uefi::Result<std::u16string> TextOf(const IfrValue& value) const;
  uefi::Result<std::pair<std::u16string, std::u16string>> TextsOf(const IfrValue& first,
                                                                  const IfrValue& second) const;

  EFI_HII_HANDLE strings_;
};

}  // namespace engine
