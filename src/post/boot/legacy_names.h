#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "post/boot/bbs_table.h"

namespace post {

/// What the menus call a legacy device: the CSM's description, or else its place and its type,
/// followed by the size of its medium.
std::u16string NameLegacyDevice(const BbsTable& table, size_t index);

/// The place of a device, told by the last messaging node of its path that has a text.
std::optional<std::u16string> GetBbsDeviceName(const BbsTable& table, size_t index);

}  // namespace post
