#pragma once

// The variables of the UEFI standard that steer booting and the choice of language.

#include "uefi/variable.h"

namespace uefi {

inline constexpr Variable kBootOrder{u"BootOrder", EFI_GLOBAL_VARIABLE};
inline constexpr Variable kDriverOrder{u"DriverOrder", EFI_GLOBAL_VARIABLE};
inline constexpr Variable kBootNext{u"BootNext", EFI_GLOBAL_VARIABLE};
inline constexpr Variable kBootCurrent{u"BootCurrent", EFI_GLOBAL_VARIABLE, kVolatileRuntime};

/// A u16: the seconds that POST waits.
inline constexpr Variable kTimeout{u"Timeout", EFI_GLOBAL_VARIABLE};

inline constexpr Variable kPlatformLang{u"PlatformLang", EFI_GLOBAL_VARIABLE};
inline constexpr Variable kPlatformLangCodes{u"PlatformLangCodes", EFI_GLOBAL_VARIABLE,
                                             kVolatileRuntime};

}  // namespace uefi
