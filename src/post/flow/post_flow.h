#pragma once

#include "uefi/base.h"

namespace post {

/// POST from the wait to the boot: the first service of the POST manager.
EFI_STATUS RunPostAndBoot();

}  // namespace post
