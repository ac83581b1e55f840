#include "gui/pages/front_page/boot_pages.h"

#include "engine/messages.h"
#include "gui/core/font.h"
#include "gui/pages/dashboard/boot_items.h"
#include "gui/pages/dashboard/cards.h"
#include "gui/pages/dialogs/boot_menu.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/frame/bars.h"
#include "gui/pages/front_page/front_page.h"
#include "gui/pages/launch.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/drag_items.h"
#include "gui/pages/tree/show_page.h"
#include "post/boot/boot_entries.h"
#include "post/boot/launcher.h"
#include "post/boot/stored_value.h"
#include "strings/driver.h"
#include "uefi/byte_reader.h"
#include "uefi/global_variables.h"

namespace gui {
namespace {

using theme::Grid;
using Widget = WidgetTypeCode;

constexpr int kWidth = Grid(80);
constexpr int kInnerWidth = kWidth - 2 * card::kPadding;
constexpr Rect kCard = Rect::FromSize((kDesignWidth - kWidth) / 2, Grid(20), kWidth, Grid(64));
constexpr int kListTop = Grid(6);
constexpr int kListHeight = kCard.Height() - kListTop - card::kPadding;
constexpr int kBackWidth = Grid(16);

/// What the two pages keep from their build until setup ends.
struct BootPages {
  WeakRef<PageNode> boot_root;
  WeakRef<PageNode> boot_list;
  /// Empty until the user drags an item, and again once the order has been stored.
  std::vector<uint16_t> dragged;
  WeakRef<PageNode> bbs_root;
  WeakRef<PageNode> bbs_list;
};

BootPages pages;

/// Builds a page and returns its card. Esc and the page's button ask `leave`.
PageNode& BuildPage(uint16_t title, uint16_t icon, uint16_t card_title, void (*leave)()) {
  PageNode& root = KeepFullPage(Make<PageNode>(Widget::Page, look::kFullPage));
  root.data.on_cancel = leave;

  root.Add(Widget::TextLabel, look::kHeading)
      .AddStyle({{Property::FontSize, theme::kDisplaySize}})
      .Place(kCard.left, kCard.top - Grid(8), kWidth - kBackWidth, Grid(6))
      .SetCaption(title);
  PageNode& area = card::Add(root, kCard, icon, card_title);
  root.Add(Widget::Button, look::kButton)
      .Place(kCard.right - kBackWidth, kCard.bottom + Grid(2), kBackWidth, theme::kControlHeight)
      .SetCaption(str::FrontPageBack)
      .OnActivate(leave);
  AddHeader(root, str::FrontPageFirmware);
  AddFooter(root);
  return area;
}

void AskToLeave(tools::DialogActionId action) {
  tools::SetMessageBoxSpec(engine::GetMessageSpec(engine::Message::SaveAndExit), action);
  tools::ShowMessageBox();
}

/// One button for each entry of the boot manager's list; a disabled entry is shown greyed out.
void FillBbsMenuList() {
  PageNode& list = *pages.bbs_list;
  list.RemoveChildren();
  list.RaiseUpdateLevel(NodeUpdateLevel::Value);
  // A list that cannot be made anew is shown as it was made last.
  BuildBootMenuList();
  const Font font = {ScaleY(theme::kSmallSize)};
  for (const BootMenuRecord& record : BootMenuList()) {
    if (!record.name || IsBootEntryHidden(record.entry)) continue;
    const bool disabled = post::IsBootEntryDisabled(record.entry);
    list.Add(Widget::Button, card::kButton)
        .AddStyle({{Property::Width, kInnerWidth}, {Property::Height, theme::kRowHeight}})
        .SetText(ShortenToFit(*record.name, font, ScaleX(kInnerWidth - Grid(4))))
        .SetState([disabled] { return disabled ? ControlState::Disabled : ControlState::Normal; })
        .OnActivate([entry = record.entry] {
          LaunchFromSetup([entry] { return post::LaunchBootOption(entry); });
          ShowCurrentPage();
        });
  }
}

}  // namespace

void BuildFrontBootPage() {
  AtSetupExit([] { pages = {}; });
  PageNode& area = BuildPage(str::FrontPageBoot, picture::BootPriorityIcon, str::FrontPageBootOrder,
                             OnBootPageButton);
  pages.boot_root = &area.GetRoot();
  PageNode& list = AddBootList(area).Place(card::kPadding, kListTop, kInnerWidth, kListHeight);
  pages.boot_list = &list;
  OnReorder(list, [](std::span<const uint16_t> order) {
    pages.dragged.assign(order.begin(), order.end());
  });
  BuildFrontPageBootList();
}

EFI_STATUS BuildFrontPageBootList() {
  if (!pages.boot_list) return EFI_NOT_READY;
  PageNode& list = *pages.boot_list;
  pages.dragged.clear();
  list.RemoveChildren();
  list.RaiseUpdateLevel(NodeUpdateLevel::Value);
  const uefi::Result<uefi::Bytes> order = uefi::kBootOrder.Read();
  if (!order) return EFI_NOT_FOUND;
  for (const uint16_t number : uefi::ReadArray<uint16_t>(*order))
    AddBootItem(list, number, kInnerWidth);
  return EFI_SUCCESS;
}

void BuildBbsMenuPage() {
  PageNode& area =
      BuildPage(str::FrontPageBbsMenu, picture::DisksIcon, str::BootMenu, OnBbsPageButton);
  pages.bbs_root = &area.GetRoot();
  pages.bbs_list = &area.Add(Widget::VerticalList)
                        .AddStyle({{Property::ListGap, card::kGap}})
                        .Place(card::kPadding, kListTop, kInnerWidth, kListHeight);
  FillBbsMenuList();
}

// The pages are built when first asked for, and kept, but what they list may have changed since:
// an order saved in setup, a deleted option. Dragging a stale list would store the old order again.
void OnBootButton() {
  if (pages.boot_root) {
    BuildFrontPageBootList();
  } else {
    BuildFrontBootPage();
  }
  ShowFrontBootPage();
}

void OnBbsButton() {
  if (pages.bbs_list) {
    FillBbsMenuList();
  } else {
    BuildBbsMenuPage();
  }
  ShowBbsMenuPage();
}

void OnBootPageButton() { AskToLeave(tools::DialogActionId::WriteBootOrder); }

void OnBbsPageButton() { AskToLeave(tools::DialogActionId::LeaveBbsMenu); }

void ShowFrontBootPage() {
  if (pages.boot_root) ShowPage(*pages.boot_root);
}

void ShowBbsMenuPage() {
  if (pages.bbs_root) ShowPage(*pages.bbs_root);
}

void WriteFrontBootOrder() {
  if (!pages.dragged.empty()) {
    if (EFI_ERROR(post::StoreValue(uefi::kBootOrder, uefi::ElementBytes(pages.dragged)))) {
      ShowGraphicalMessageBoxIds(str::ErrorTitle, str::SaveFailed);
      return ShowFrontBootPage();
    }
    // Or the next save in setup would put the old order back.
    ReorderCachedBootOrder(std::exchange(pages.dragged, {}));
  }
  ShowFrontPage();
}

}  // namespace gui
