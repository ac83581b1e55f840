#pragma once

#include <string>
#include <string_view>

namespace test {

/// The absolute path of a file in the source tree.
std::string SourcePath(std::string_view relative);

/// The absolute path of a file in the running program's build folder.
std::string BuildPath(std::string_view relative);

}  // namespace test
