#include "gui/pages/dashboard/boot_items.h"

#include "engine/builtin_variables.h"
#include "engine/setup_data.h"
#include "engine/variable_cache.h"
#include "gui/core/font.h"
#include "gui/pages/board/user_access.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/drag_items.h"
#include "gui/widgets/containers/drag_list.h"
#include "gui/widgets/controls/buttons/button.h"
#include "post/boot/boot_entries.h"
#include "uefi/byte_reader.h"
#include "uefi/format.h"
#include "uefi/global_variables.h"
#include "uefi/pool.h"

namespace gui {
namespace {

using theme::Grid;

constexpr int kItemMargin = Grid(1);
constexpr int kIconGap = Grid(1) + 4;

constexpr PropertyNode kList[] = {
    {Property::Orientation, Orientation::Vertical},
    {Property::ListGap, Grid(1) / 2},
};

constexpr PropertyNode kItem[] = {
    Include(look::kButton),
    {Property::FontSize, theme::kSmallSize},
    {Property::Height, theme::kRowHeight},
    {Property::MarginX, kItemMargin},
    {Property::TextAlign, Align::Start},
    {Property::ButtonLayout, ButtonLayoutKind::IconLeft},
    {Property::IconSize, theme::kIconSize},
    {Property::HorizontalGap, kIconGap},
};

/// The values are the BBS device types.
enum class BootOptionKind : uint16_t { Floppy = 1, Disk = 2, Optical = 3, Usb = 5 };

BootOptionKind BootOptionKindIndex(uint16_t number) {
  using enum BootOptionKind;
  const post::BootOptionRecord* option = post::FindBootOption(number);
  if (!option || option->devicePath.empty()) return Disk;
  if (const std::optional<uint16_t> type = option->LegacyType()) {
    const BootOptionKind kind{*type};
    return kind == Floppy || kind == Optical || kind == Usb ? kind : Disk;
  }
  return option->devicePath.FirstNode()->kind == uefi::NodeKind::CdRom ? Optical : Disk;
}

uint16_t IconOf(BootOptionKind kind) {
  switch (kind) {
    case BootOptionKind::Floppy: return picture::BootFloppy;
    case BootOptionKind::Optical: return picture::BootOptical;
    case BootOptionKind::Usb: return picture::BootUsb;
    default: return picture::BootDisk;
  }
}

std::u16string NameOf(uint16_t number) {
  const post::BootOptionRecord* option = post::FindBootOption(number);
  return option ? post::GetBootOptionName(*option) : uefi::Format(u"Boot%04X", number);
}

}  // namespace

PageNode& AddBootList(PageNode& parent) { return parent.Add(WidgetTypeCode::DragList, kList); }

void AddBootItem(PageNode& list, uint16_t number, int width) {
  const int room = ScaleX(width - 3 * kItemMargin - theme::kIconSize - kIconGap);
  AddDragItem(list, number, kItem)
      .AddStyle({{Property::Width, width}, {Property::Icon, IconOf(BootOptionKindIndex(number))}})
      .SetText(ShortenToFit(NameOf(number), {ScaleY(theme::kSmallSize)}, room))
      .SetState([] { return UserAccessTo(engine::var::kBootOrder); });
}

uefi::Result<std::span<uint8_t>> FindCachedVariable(std::u16string_view name,
                                                    const EFI_GUID& guid) {
  const std::optional<engine::VariableIndex> index = engine::FindVariable(name, guid);
  if (!index) return uefi::Error{EFI_NOT_FOUND};
  return engine::CachedVariable(*index);
}

EFI_STATUS ReorderCachedBootOrder(std::span<const uint16_t> shown) {
  const auto found = FindCachedVariable(uefi::kBootOrder.name, uefi::kBootOrder.vendor);
  if (!found) return EFI_SUCCESS;
  const std::span<uint8_t> cached = *found;
  uefi::Result<std::vector<uint16_t>> order = uefi::ReadArrayFallibly<uint16_t>(cached);
  if (!order) return order.status();
  ApplyShownOrder(*order, shown);
  std::ranges::copy(uefi::ElementBytes(*order), cached.begin());
  return EFI_SUCCESS;
}

}  // namespace gui
