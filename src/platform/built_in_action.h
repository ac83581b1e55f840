#pragma once

#include <cstdint>

namespace platform {

/// What the setup browser can do for a row.
enum class BuiltInAction : uint16_t {
  SaveAndExit = 1,
  ExitWithoutSaving = 2,
  SaveChanges = 3,
  LoadPreviousValues = 4,
  LoadOptimizedDefaults = 5,
  SaveUserDefaults = 6,
  RestoreUserDefaults = 7,
  SaveAndReset = 9,
  ResetWithoutSaving = 10,
  UpdateBios = 0x27,
};

}  // namespace platform
