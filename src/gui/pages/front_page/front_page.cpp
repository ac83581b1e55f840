/*
 * Builds the start page, a row of five tiles that can be dragged into another order, and stores
 * that order. BuildQivLayout reads the stored order, or falls back on the table's, and adds one
 * drag item per number; the number leads back to the tile's row in kTiles. Dragging only rewrites
 * order_to_save through NoteOrder, and nothing reaches the variable until SaveFPLayoutOrder is
 * called. ShowFrontPage has no effect before the page is built.
 */
#include "gui/pages/front_page/front_page.h"

#include <algorithm>
#include <array>

#include "gui/pages/board/user_access.h"
#include "gui/pages/frame/bars.h"
#include "gui/pages/front_page/boot_pages.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/launch.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/drag_items.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/controls/buttons/button.h"
#include "platform/boot_manager.h"
#include "post/boot/launcher.h"
#include "post/boot/stored_value.h"
#include "strings/driver.h"

namespace gui {
namespace {

using theme::Grid;

constexpr uefi::Variable kFPLayoutOrder{u"FPLayoutOrder",
                                        "4DB88A62-6721-47A0-9082-280B00323594"_guid};

ControlState ShellAccess() { return UserAccessToLauncher(platform::kShellFile); }

ControlState FreeAccess() { return ControlState::Normal; }

struct Tile {
  uint16_t caption;
  uint16_t icon;
  void (*handler)();
  ControlState (*access)() = FreeAccess;
};

constexpr Tile kTiles[] = {
    {str::EnterSetup, picture::StartSetup, OnSetupButton},
    {str::FrontPageContinue, picture::StartContinue, OnContinueButton},
    {str::FrontPageShell, picture::StartShell, OnShellButton, ShellAccess},
    {str::FrontPageBoot, picture::StartBoot, OnBootButton},
    {str::FrontPageBbsMenu, picture::StartBbsMenu, OnBbsButton},
};

/// The numbers that `FPLayoutOrder` has for the tiles.
using LayoutOrder = std::array<uint16_t, std::size(kTiles)>;
// Number 5 belongs to the first row of kTiles, 6 to the second and so on. The numbers must stay
// consecutive, as BuildQivLayout turns them into row indexes by subtraction.
constexpr LayoutOrder kTableOrder = {5, 6, 7, 8, 9};

constexpr int kTileWidth = Grid(20);
constexpr int kTileGap = Grid(2);
// Five tiles with four gaps: the product counts a gap after each tile, and the last one is taken
// off.
constexpr int kRowWidth = static_cast<int>(std::size(kTiles)) * (kTileWidth + kTileGap) - kTileGap;
constexpr int kRowLeft = (kDesignWidth - kRowWidth) / 2;
constexpr int kRowTop = Grid(39);

constexpr PropertyNode kTileRow[] = {
    {Property::Orientation, Orientation::Horizontal},
    {Property::ListGap, kTileGap},
};

constexpr PropertyNode kTile[] = {
    Include(look::kButton),
    {Property::CornerRadius, theme::kCardRadius},
    {Property::Fill, theme::kPanel},
    {Property::Border, theme::kPanel},
    {Property::HoverFill, theme::kRaised},
    {Property::HoverFocusedFill, theme::kRaised},
    {Property::ButtonLayout, ButtonLayoutKind::IconAbove},
    {Property::NominalWidth, kTileWidth},
    {Property::IconSize, Grid(7)},
    {Property::VerticalGap, Grid(4)},
    {Property::TextVAlign, Align::Start},
};

WeakRef<PageNode> FrontPage;
/// Empty once it has been stored.
std::vector<uint16_t> order_to_save;

/// A stored order that does not name each tile once is passed over.
LayoutOrder ReadLayoutOrder() {
  const std::optional<LayoutOrder> stored = kFPLayoutOrder.ReadExactly<LayoutOrder>();
  // A stored {5, 5, 7, 8, 9} is refused because 6 is missing, so each number returned lies in 5 to
  // 9 and leads to a row of kTiles.
  return stored && std::ranges::is_permutation(*stored, kTableOrder) ? *stored : kTableOrder;
}

void NoteOrder(std::span<const uint16_t> order) {
  order_to_save.assign(order.begin(), order.end());
}

}  // namespace

void BuildQivLayout() {
  PageNode& root = KeepFullPage(Make<PageNode>(WidgetTypeCode::Page, look::kFullPage));
  FrontPage = &root;
  root.data.offers_keypad = true;
  AtSetupExit([] { order_to_save = {}; });
  root.Add(WidgetTypeCode::TextLabel, look::kHeading)
      .AddStyle({{Property::FontSize, theme::kDisplaySize}})
      .Place(kRowLeft, kRowTop - Grid(9), kRowWidth, Grid(6))
      .SetCaption(str::FrontPageStart);

  PageNode& row =
      root.Add(WidgetTypeCode::DragList, kTileRow).Place(kRowLeft, kRowTop, kRowWidth, Grid(26));
  OnReorder(row, NoteOrder);
  const LayoutOrder order = ReadLayoutOrder();
  // Nothing has been dragged yet, but the order counts as unsaved, so the first SaveFPLayoutOrder
  // writes it.
  NoteOrder(order);
  for (const uint16_t id : order) {
    // With number 7 the index is 7 - 5 = 2, the shell's row.
    const Tile& tile = kTiles[id - kTableOrder.front()];
    AddDragItem(row, id, kTile)
        .AddStyle({{Property::Icon, tile.icon}})
        .SetCaption(tile.caption)
        .SetState(tile.access)
        .OnActivate(tile.handler);
  }
  AddHeader(root, str::FrontPageFirmware);
  AddFooter(root);
}

void ShowFrontPage() {
  if (FrontPage) SwitchToPage(*FrontPage);
}

void OnSetupButton() { StartGraphicalSetup(); }

void OnContinueButton() { LeaveGraphicalSetup(); }

void OnShellButton() {
  LaunchFromSetup([] {
    const EFI_STATUS status = post::LaunchFvFile(platform::kShellFile);
    // An error from the built-in shell leads to a try with shell.efi on the volumes, whose status
    // then counts.
    return EFI_ERROR(status) ? post::LaunchFileOnAnyVolume(u"shell.efi") : status;
  });
}

EFI_STATUS SaveFPLayoutOrder() {
  if (order_to_save.empty()) return EFI_SUCCESS;
  RETURN_IF_ERROR(post::StoreValue(kFPLayoutOrder, uefi::ElementBytes(order_to_save)));
  // Reached only after a successful write; on failure the order stays, and a later call tries
  // again.
  order_to_save.clear();
  return EFI_SUCCESS;
}

}  // namespace gui
