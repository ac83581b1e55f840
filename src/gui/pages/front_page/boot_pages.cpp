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
#include "gui/pages/tree/drag_items.h"
#include "gui/pages/tree/show_page.h"
#include "post/boot/boot_entries.h"
#include "post/boot/launcher.h"
#include "post/boot/stored_value.h"
#include "strings/driver.h"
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

/// The one of the two pages that was opened last.
WeakRef<PageNode> opened;

/// Starts a page, in place of the one before, and returns its card. `on_ok` follows the question
/// that Esc and the page's button ask.
PageNode& BuildPage(uint16_t title, uint16_t icon, uint16_t card_title,
                    const std::function<void()>& on_ok) {
  if (opened) ReleasePage(*opened);
  PageNode& root = KeepFullPage(Make<PageNode>(Widget::Page, look::kFullPage));
  opened = &root;
  root.data.on_cancel = [on_ok] {
    ShowConfirmation(engine::GetMessageSpec(engine::Message::SaveAndExit), on_ok);
  };

  root.Add(Widget::TextLabel, look::kHeading)
      .AddStyle({{Property::FontSize, theme::kDisplaySize}})
      .Place(kCard.left, kCard.top - Grid(8), kWidth - kBackWidth, Grid(6))
      .SetCaption(title);
  PageNode& area = card::Add(root, kCard, icon, card_title);
  root.Add(Widget::Button, look::kButton)
      .Place(kCard.right - kBackWidth, kCard.bottom + Grid(2), kBackWidth, theme::kControlHeight)
      .SetCaption(str::FrontPageBack)
      .OnActivate(root.data.on_cancel);
  AddHeader(root, str::FrontPageFirmware);
  AddFooter(root);
  return area;
}

void WriteBootOrder(std::span<const uint16_t> order) {
  if (EFI_ERROR(post::StoreValue(uefi::kBootOrder, uefi::ElementBytes(order)))) {
    ShowGraphicalMessageBoxIds(str::ErrorTitle, str::SaveFailed);
    return;
  }
  // Or the next save in setup would put the old order back.
  ReorderCachedBootOrder(order);
  ShowFrontPage();
}

}  // namespace

void ShowFrontBootPage() {
  const auto dragged = std::make_shared<std::vector<uint16_t>>();
  PageNode& area =
      BuildPage(str::FrontPageBoot, picture::BootPriorityIcon, str::FrontPageBootOrder,
                [dragged] { dragged->empty() ? ShowFrontPage() : WriteBootOrder(*dragged); });
  PageNode& list = AddBootList(area).Place(card::kPadding, kListTop, kInnerWidth, kListHeight);
  OnReorder(list, [dragged](std::span<const uint16_t> order) {
    dragged->assign(order.begin(), order.end());
  });
  for (const uint16_t number : post::ReadBootOrder()) AddBootItem(list, number, kInnerWidth);
  ShowPage(area.GetRoot());
}

void ShowBbsMenuPage() {
  PageNode& area =
      BuildPage(str::FrontPageBbsMenu, picture::DisksIcon, str::BootMenu, ShowFrontPage);
  PageNode& list = area.Add(Widget::VerticalList)
                       .AddStyle({{Property::ListGap, card::kGap}})
                       .Place(card::kPadding, kListTop, kInnerWidth, kListHeight);
  const Font font = {ScaleY(theme::kSmallSize)};
  for (const size_t entry : EnabledBootEntries()) {
    list.Add(Widget::Button, card::kButton)
        .AddStyle({{Property::Width, kInnerWidth}, {Property::Height, theme::kRowHeight}})
        .SetText(ShortenToFit(post::GetBootEntryName(entry).value_or(u""), font,
                              ScaleX(kInnerWidth - Grid(4))))
        .OnActivate([entry] {
          LaunchFromSetup([entry] { return post::LaunchBootOption(entry); });
          ShowFrontPage();
        });
  }
  ShowPage(area.GetRoot());
}

}  // namespace gui
