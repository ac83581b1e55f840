#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/hii_strings.h"

namespace engine {

/// A dialog's title and text as strings of the driver's own package, under ids made on first use
/// and written over by every later call, from which the box then reads them.
class DialogStrings {
 public:
  constexpr DialogStrings() = default;
  constexpr DialogStrings(uint16_t title, uint16_t text) : title_(title), text_(text) {}

  /// Gives the texts to show, which are those given: a package that refused them may still hold
  /// those of an earlier call.
  std::pair<std::u16string, std::u16string> Put(std::u16string_view title,
                                                std::u16string_view text) {
    return {PutOne(title_, title), PutOne(text_, text)};
  }
  std::u16string PutText(std::u16string_view text) { return PutOne(text_, text); }

  /// 0 until a text has been put there, and where the package refused it.
  uint16_t title() const { return title_; }
  uint16_t text() const { return text_; }

 private:
  static std::u16string PutOne(uint16_t& id, std::u16string_view text) {
    if (id == 0) {
      id = NewStringAllLanguages(kOwnStrings, text);
      if (id == kNoString) id = 0;
    } else {
      AddHiiStringAllLanguages(kOwnStrings, id, text);
    }
    return std::u16string(text);
  }

  uint16_t title_ = 0;
  uint16_t text_ = 0;
};

}  // namespace engine
