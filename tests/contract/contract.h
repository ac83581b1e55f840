// What the sandbox must have in common with real firmware. The same checks run on both.
#pragma once

#include <string>
#include <vector>

namespace test {

/// The checks that failed, by their text. It needs TPL_APPLICATION and leaves nothing behind.
std::vector<std::string> CheckFirmwareContract();

}  // namespace test
