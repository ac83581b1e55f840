/*
 * Prefixes relative paths with the source and build folders, which are macros set from outside.
 */
#include "tests/support/paths.h"

namespace test {

std::string SourcePath(std::string_view relative) {
  return std::string(SOURCE_DIR "/").append(relative);
}

std::string BuildPath(std::string_view relative) {
  return std::string(BUILD_DIR "/").append(relative);
}

}  // namespace test
