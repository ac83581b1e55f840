#pragma once

// The state that the engine shares with POST and the graphical pages.

#include <optional>
#include <vector>

#include "engine/records.h"

namespace engine {

/// The setup browser's own image.
inline EFI_HANDLE ImageHandle = nullptr;

/// The driver's own package list; null when it could not be registered.
inline EFI_HII_HANDLE OwnHiiHandle = nullptr;

/// Leaving setup resets the machine.
inline bool ResetOnExit = false;

/// The values were saved in this setup run.
inline bool SetupSaved = false;

/// A value changed since the graphical pages last built the boot-order lists.
inline bool ValuesChanged = false;

/// The page that the graphical setup shows. The engine only reads it.
inline uint32_t CurrentPageIndex = 2;

/// The page that lists other drivers' form sets; set by the graphical pages when they fill it.
inline PageNumber FixedParentPage = 0;

/// What a caller of `SendForm` asked to see.
struct SendFormRequest {
  std::vector<EFI_HII_HANDLE> handles;
  std::optional<EFI_GUID> form_set;
};

/// Present while a `SendForm` call is served: the parser then reads these form sets alone.
inline std::optional<SendFormRequest> ActiveSendForm;

}  // namespace engine
