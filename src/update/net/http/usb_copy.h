#pragma once

#include <string>

#include "uefi/bytes.h"

namespace net {

/// Writes a file into the root folder of every USB volume, in place of one of that name. A volume
/// that refuses it is passed over.
void CopyFileToUSB(const std::u16string& name, uefi::ByteView content);

}  // namespace net
