#include "uefi/guid.h"

void uefi::detail::MalformedGuidLiteral() { __builtin_trap(); }
