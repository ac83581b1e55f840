#pragma once

#include <string>

namespace utilities {

/// Every setting as a line "Prompt [Value]", behind a byte-order mark and a time stamp. Lines end
/// in CR LF. Empty when there is no setting.
std::u16string SettingsTextBuilder();

}  // namespace utilities
