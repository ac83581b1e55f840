// What the update page and the installation say to the user, and how both end.
#pragma once

#include <cstdint>
#include <string>

namespace update {

/// Shows one of the driver's strings under the utility's name, and waits for "Ok".
void Tell(uint16_t text);

/// True for "Yes".
bool Ask(uint16_t title, const std::u16string& text);

/// Should the platform fail to reset, a POST code says so.
[[noreturn]] void ColdReset();

}  // namespace update
