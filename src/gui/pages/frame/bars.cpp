#include "gui/pages/frame/bars.h"

#include <cstddef>

#include "engine/builtin_variables.h"
#include "generated/pictures.h"
#include "gui/core/text.h"
#include "gui/pages/board/user_access.h"
#include "gui/pages/dialogs/date_time_page.h"
#include "gui/pages/frame/tooltips.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/item_table.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/widgets/containers/page_container.h"
#include "gui/widgets/containers/panel.h"
#include "gui/widgets/controls/buttons/button.h"
#include "platform/led_settings.h"
#include "strings/driver.h"

namespace gui {
namespace {

using theme::Grid;
using Widget = WidgetTypeCode;

/// Tells the lighting button from the items of a page's own table.
constexpr uint32_t kVyreButtonId = 0x7816;

constexpr int kBrandWidth = 148;
constexpr int kBrandHeight = Grid(5);
constexpr int kClockLeft = Grid(23);
constexpr int kHeaderButtonsLeft = Grid(45);
constexpr int kFooterButtonsLeft = Grid(55);

constexpr PropertyNode kBar[] = {{Property::NavigationMode, PageNavigationMode::RowLeavingBoth}};
constexpr PropertyNode kButtonRow[] = {{Property::PanelMode, PanelMode::ButtonRow}};
constexpr PropertyNode kBrand[] = {{Property::Image, picture::Brand}};

constexpr PropertyNode kFinePrint[] = {
    Include(look::kHint),
    {Property::FontSize, theme::kCaptionSize},
    {Property::TextVAlign, Align::Center},
};

constexpr PropertyNode kBarButton[] = {
    Include(look::kLabel),
    Include(look::kFocusRing),
    {Property::FontSize, theme::kSmallSize},
    {Property::Height, theme::kControlHeight},
    {Property::ButtonLayout, ButtonLayoutKind::IconLeft},
    {Property::IconSize, theme::kIconSize},
    {Property::SizeToCaption, true},
    {Property::NominalWidth, Grid(25)},
    {Property::TextColour, theme::kSecondaryText},
    {Property::FocusedTextColour, theme::kAccent},
    {Property::HoverFocusedTextColour, theme::kAccentHover},
};

PageNode& AddButtonRow(PageNode& bar, int left, int bar_height) {
  return bar.Add(Widget::Panel, kButtonRow)
      .Place(left, (bar_height - theme::kControlHeight) / 2, kDesignWidth - left - Grid(1),
             theme::kControlHeight);
}

/// The note lies above the footer's right end, hidden until its button is pointed at or used.
PageNode& BuildFaqDialog(PageNode& page) {
  constexpr int kCode = 81;
  constexpr int kWidth = Grid(38);
  constexpr int kHeight = kCode + Grid(3);
  PageNode& note = page.Add(Widget::Page, look::kCard).AddStyle({{Property::Fill, theme::kRaised}});
  note.Place(kDesignWidth - kPageMargin - kWidth, kFooterTop - kHeight, kWidth, kHeight);
  note.Add(Widget::Image)
      .AddStyle({{Property::Image, picture::FaqPicture}})
      .Place(12, 12, kCode, kCode);
  note.Add(Widget::TextLabel, look::kHint)
      .AddStyle({{Property::TextVAlign, Align::Center}})
      .Place(kCode + Grid(3), 12, kWidth - kCode - Grid(5), kCode)
      .SetCaption(str::FaqNote);
  note.dormant = true;
  return note;
}

}  // namespace

PageNode& AddHeader(PageNode& page, uint16_t mode_name) {
  PageNode& header = page.Add(Widget::Page, kBar).Place(0, 0, kDesignWidth, kHeaderHeight);
  if (!BoardItemControl.hide_brand_image)
    header.Add(Widget::Image, kBrand).Place(kPageMargin, Grid(1), kBrandWidth, kBrandHeight);
  header.Add(Widget::TextLabel, kFinePrint)
      .Place(kPageMargin + 53, 38, kClockLeft - Grid(8), Grid(2))
      .SetCaption(mode_name);
  header.Add(Widget::Clock, look::kClock)
      .AddStyle({{Property::X, kClockLeft + Grid(1)}, {Property::Y, Grid(1)}})
      .OnActivate(OpenDateTimePage);
  header.Add(Widget::Image, look::kDivider).Place(0, kHeaderHeight - 1, kDesignWidth, 1);
  return AddButtonRow(header, kHeaderButtonsLeft, kHeaderHeight);
}

PageNode& AddFooter(PageNode& page) {
  PageNode& footer = page.Add(Widget::Page, kBar).Place(0, kFooterTop, kDesignWidth, kFooterHeight);
  footer.Add(Widget::TextLabel, kFinePrint)
      .Place(kPageMargin, 0, kFooterButtonsLeft - kPageMargin, kFooterHeight)
      .SetCaption(str::VersionLine);
  return AddButtonRow(footer, kFooterButtonsLeft, kFooterHeight);
}

PageNode& AddBarButton(PageNode& row, uint16_t caption, uint16_t icon,
                       std::function<void()> handler, uint16_t tooltip) {
  PageNode& button = row.Add(Widget::Button, kBarButton).AddStyle({{Property::Icon, icon}});
  if (tooltip != 0) AddTooltip(button, tooltip);
  return button.SetCaption(caption).OnActivate(std::move(handler));
}

void AddLanguageButton(PageNode& row) {
  PageNode& button =
      AddBarButton(row, str::LanguageButton, picture::LanguageIcon, nullptr, str::LanguageTip);
  button.OnActivate([&button] { tools::ShowLanguagePopup(button); }).SetState([] {
    return UserAccessTo(engine::var::kLanguage);
  });
}

void AddSearchButton(PageNode& row) {
  AddBarButton(row, str::SearchButton, picture::SearchIcon, tools::OpenSearchPage, str::Search);
}

void AddVyreButton(PageNode& row) {
  using platform::SetupLedData;
  PageNode& button = AddBarButton(row, str::VyreButton, picture::VyreIcon, nullptr, str::VyreTip);
  button.OnActivate([&button] { tools::ShowLedPopup(button); }).SetState([] {
    return UserAccessToSetting(SetupLedData::kVariable, offsetof(SetupLedData, while_running));
  });
  button.layout_id = kVyreButtonId;
}

void AddFaqButton(PageNode& row) {
  PageNode& note = BuildFaqDialog(row.GetRoot());
  const auto show = [&note](bool shown) { SetNodeDormant(note, !shown); };
  PageNode& button = AddBarButton(row, str::FaqButton, picture::FaqIcon, [show] { show(true); });
  button.AddStyle({{Property::HoverEvents, true}});
  button.data.on_hover = show;
}

PageNode* FindVyreButton(const PageNode& page) { return FindNodeById(page, kVyreButtonId); }

}  // namespace gui
