#include "gui/pages/dashboard/fact_cards.h"

#include "engine/hii_strings.h"
#include "gui/core/font.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/board/cached_settings.h"
#include "gui/pages/board/storage_list.h"
#include "gui/pages/dashboard/cards.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "platform/dram_profile.h"
#include "platform/setup_variable.h"
#include "strings/driver.h"

namespace gui {
namespace {

using engine::OwnText;
using platform::DramProfileProtocol;
using theme::Grid;
using Widget = WidgetTypeCode;

struct KtvpProfileRecord {
  /// The last is "Disabled". None while the profiles are in a state that has no options.
  std::vector<uint16_t> options;
  size_t selection = 0;
  /// Empty while no profile is in use.
  std::u16string name;
};

KtvpProfileRecord profile;

/// Adds a line with a reading that does not change while setup runs.
void AddFact(PageNode& line, DashboardItem item, uint16_t prefix = 0) {
  line.ShowText([prefix, text = GetDashboardItemText(item)] {
    if (!text) return OwnText(str::DashboardNoValue);
    return prefix != 0 ? kNormalColour + OwnText(prefix) + kValueColour + *text : *text;
  });
}

void SelectDramOption(const DramProfileProtocol* profiles, size_t index) {
  if (profile.options.empty()) return;
  const size_t disabled = profile.options.size() - 1;
  profile.selection = std::min(index, disabled);
  const bool named = profile.selection != disabled && profiles && profiles->name;
  profile.name = named ? profiles->name : u"";
}

void OnDramProfileSelected(const WidgetValue& value) {
  const auto* profiles = uefi::Locate<DramProfileProtocol>();
  const auto index = static_cast<uint8_t>(value.Number());
  if (profiles) profiles->SelectProfile(index);
  SelectDramOption(profiles, index);
  RefreshCurrentPage();
}

std::vector<std::u16string> DramOptionTexts() {
  std::vector<std::u16string> texts;
  for (const uint16_t option : profile.options) texts.push_back(OwnText(option));
  return texts;
}

}  // namespace

void AddInformationCard(PageNode& page) {
  PageNode& info =
      card::Add(page, card::kInformation, picture::InformationIcon, str::DashboardInformation);
  AddFact(card::AddLine(info, look::kHeading, card::kContentTop + card::kHalfGap, card::kInnerWidth,
                        Grid(4)),
          DashboardItem::ModelAndVersion);
  // A long name comes in two lines.
  constexpr int kNameTop = Grid(9) + card::kHalfGap;
  constexpr int kNameHeight = Grid(5);
  constexpr int kClocksTop = kNameTop + kNameHeight;
  AddFact(card::AddLine(info, card::kText, kNameTop, card::kInnerWidth, kNameHeight),
          DashboardItem::ProcessorName);
  AddFact(card::AddLine(info, card::kText, kClocksTop), DashboardItem::ProcessorClock,
          str::DashboardSpeed);
  AddFact(card::AddLine(info, card::kText, kClocksTop + card::kLineHeight),
          DashboardItem::MemorySummary, str::DashboardMemory);
}

void AddMemoryCard(PageNode& page) {
  PageNode& memory = card::Add(page, card::kMemory, picture::MemoryIcon, str::DashboardDramStatus);
  int top = card::kContentTop;
  for (size_t slot = 0; slot < kDimmCount; ++slot, top += card::kLineHeight)
    card::AddLine(memory, card::kText, top).SetText(GetDimmInfoText(slot));

  constexpr int kChoiceWidth = Grid(18);
  constexpr int kChoiceLeft = card::kWidth - card::kPadding - kChoiceWidth;
  constexpr int kNameWidth = card::kInnerWidth - kChoiceWidth;
  top += Grid(1) + card::kHalfGap;
  memory.Add(Widget::Image, look::kDivider).Place(card::kPadding, top, card::kInnerWidth, 1);
  top += Grid(2);
  card::AddReading(memory, str::DramProfileTitle, card::kPadding, top, kNameWidth)
      .AddStyle({{Property::FontSize, theme::kSmallSize}})
      .ShowText(
          [] { return profile.name.empty() ? OwnText(str::DramProfileDisabled) : profile.name; });
  PageNode& choice =
      memory.Add(Widget::DropDown, look::kDropDown)
          .AddStyle({{Property::FontSize, theme::kSmallSize}})
          .Place(kChoiceLeft, top + card::kHalfGap, kChoiceWidth, theme::kControlHeight)
          .ShowOptions(DramOptionTexts, [] { return profile.selection; })
          .SetState([] {
            return profile.options.empty() ? ControlState::Disabled : ControlState::Normal;
          });
  choice.data.on_activate = OnDramProfileSelected;
  profile = {};
  UpdateDramProfileItem(false);
}

void AddDiskCard(PageNode& page) {
  PageNode& disks =
      card::Add(page, card::kDisks, picture::DisksIcon, str::DashboardSataInformation);
  const auto* setup = CachedSettings<platform::SetupVariable>();
  if (setup && setup->sata_raid_mode == 1) return;

  constexpr int kCaptionWidth = Grid(10);
  constexpr int kDeviceWidth = card::kInnerWidth - kCaptionWidth;
  const Font font = {ScaleY(theme::kSmallSize)};
  int top = card::kContentTop;
  for (size_t slot = 0; slot < kStorageSlotCount; ++slot, top += card::kLineHeight) {
    card::AddLine(disks, card::kText, top, kCaptionWidth).SetText(GetStorageSlotCaption(slot));
    const std::u16string device =
        GetStorageDeviceText(slot).substr(std::u16string_view(kValueColour).size());
    disks.Add(Widget::TextLabel, card::kText)
        .Place(card::kPadding + kCaptionWidth, top, kDeviceWidth, card::kLineHeight)
        .SetText(kValueColour + ShortenToFit(device, font, ScaleX(kDeviceWidth)));
  }
}

void UpdateDramProfileItem(bool force_disabled) {
  constexpr uint8_t kBoth = DramProfileProtocol::kHasProfile1 | DramProfileProtocol::kHasProfile2;
  const auto* profiles = uefi::Locate<DramProfileProtocol>();
  const uint8_t state = profiles ? profiles->GetState() : 0;
  // A state that the options do not describe leaves the choice as it stands, and the name unless
  // the profile is known to be off.
  if (state > kBoth) {
    if (force_disabled) profile.name.clear();
    return;
  }

  profile.options.clear();
  if (state & DramProfileProtocol::kHasProfile1) profile.options.push_back(str::DramProfile1);
  if (state & DramProfileProtocol::kHasProfile2) profile.options.push_back(str::DramProfile2);
  profile.options.push_back(str::DramProfileDisabled);
  SelectDramOption(profiles, force_disabled || state == 0 ? DramProfileProtocol::kNoProfile
                                                          : profiles->GetCurrentIndex());
}

}  // namespace gui
