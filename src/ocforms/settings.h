// Which settings of a record go to the processor maker's firmware, and under which names.
#pragma once

#include <vector>

#include "ocforms/pyx_setup.h"

namespace ocforms {

/// For a setting that cannot be given by item number.
inline constexpr uint32_t kNoItem = 0;

/// `None` for a setting that is not given by token.
enum class TokenType : uint8_t { None, Boolean, U8, U16 };

struct Setting {
  uint32_t item;
  /// The item's size in bytes.
  uint32_t size;
  uint32_t token = 0;
  TokenType token_type = TokenType::None;
  uint32_t value = 0;
};

/// In the order in which they must be given.
std::vector<Setting> SettingsToApply(const PyxSetup& record);

}  // namespace ocforms
