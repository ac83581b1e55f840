#include "gui/pages/dashboard/boot_priority.h"

#include <utility>

#include "engine/builtin_variables.h"
#include "engine/variable_cache.h"
#include "gui/pages/dashboard/boot_items.h"
#include "gui/pages/dashboard/cards.h"
#include "gui/pages/tree/drag_items.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/containers/drag_list.h"
#include "post/boot/boot_options.h"
#include "strings/driver.h"
#include "uefi/byte_reader.h"

namespace gui {
namespace {

using theme::Grid;

constexpr int kListTop = Grid(9);
constexpr int kSwitchHeight = theme::kControlHeight;

struct BootPriority {
  PageNode* area = nullptr;
  PageNode* list = nullptr;
  PageNode* switch_all = nullptr;
  bool expanded = false;
  /// Empty until the user has moved an item.
  std::vector<uint16_t> dragged_order;
};

BootPriority priority;

void PlaceCard() {
  Rect place = card::kBootPriority;
  if (priority.expanded) place.top = card::kTuning.top;
  const int switch_top = place.Height() - card::kPadding - kSwitchHeight;
  priority.area->Place(place.left, place.top, place.Width(), place.Height());
  priority.list->Place(card::kPadding, kListTop, card::kSideInnerWidth,
                       switch_top - card::kGap - kListTop);
  priority.switch_all->Place(card::kPadding, switch_top, card::kSideInnerWidth, kSwitchHeight);
}

void OnSwitchAllButton(PageNode& card_above) {
  priority.expanded = !priority.expanded;
  card_above.SetState(
      [] { return priority.expanded ? ControlState::Hidden : ControlState::Normal; });
  RefreshAndFlush(card_above);
  RegisterNodeFocus(card_above);
  PlaceCard();
  priority.list->GetWidgetAs<CDragListContainer>()->ResetLayout();
}

}  // namespace

void AddBootPriorityCard(PageNode& page, PageNode& card_above) {
  AtSetupExit([] { priority = {}; });
  PageNode& area =
      card::Add(page, card::kBootPriority, picture::BootPriorityIcon, str::BootPriorityTitle);
  card::AddLine(area, card::kNote, card::kContentTop, card::kSideInnerWidth)
      .SetCaption(str::BootPriorityHelp);
  priority.area = &area;
  priority.list = &AddBootList(area);
  priority.switch_all = &area.Add(WidgetTypeCode::Button, card::kButton)
                             .SetCaption(str::SwitchAll)
                             .OnActivate([&card_above] { OnSwitchAllButton(card_above); });
  OnReorder(*priority.list, [](std::span<const uint16_t> order) {
    priority.dragged_order.assign(order.begin(), order.end());
  });
  PlaceCard();
}

void BuildBootPriorityList() {
  priority.dragged_order.clear();
  priority.list->RemoveChildren();
  priority.list->RaiseUpdateLevel(NodeUpdateLevel::Value);
  for (const uint16_t number :
       uefi::ReadArray<uint16_t>(engine::CachedVariable(engine::var::kBootOrder))) {
    const post::BootOptionRecord* option = post::FindBootOption(number);
    if (option && !option->IsHidden()) AddBootItem(*priority.list, number, card::kSideInnerWidth);
  }
}

EFI_STATUS CommitDashboardBootOrder() {
  if (priority.dragged_order.empty()) return EFI_SUCCESS;
  const EFI_STATUS status = ReorderCachedBootOrder(std::exchange(priority.dragged_order, {}));
  // The list shows the order as it stands rather than a drag that was not handed over.
  if (EFI_ERROR(status)) BuildBootPriorityList();
  return status;
}

}  // namespace gui
