// Boot options as the items of a drag list, for the dashboard and the front page.
#pragma once

#include <span>
#include <string_view>

#include "gui/pages/tree/page_node.h"
#include "uefi/result.h"

namespace gui {

/// Adds an empty drag list for such items.
PageNode& AddBootList(PageNode& parent);
/// The item is greyed out or hidden where the advanced mode keeps the user from the boot order.
void AddBootItem(PageNode& list, uint16_t number, int width);

/// The unsaved value of a variable of the setup data, which may be changed in place.
uefi::Result<std::span<uint8_t>> FindCachedVariable(std::u16string_view name, const EFI_GUID& guid);

/// Rearranges those options of the unsaved `BootOrder` that `shown` names. The others stay put.
/// EFI_OUT_OF_RESOURCES, and no change, when there is no room for a copy of the order.
EFI_STATUS ReorderCachedBootOrder(std::span<const uint16_t> shown);

}  // namespace gui
