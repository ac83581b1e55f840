#include "gui/pages/dashboard/tuning_card.h"

#include <utility>

#include "gui/pages/board/board_info.h"
#include "gui/pages/board/tuning_mode.h"
#include "gui/pages/dashboard/cards.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/controls/pictures/icon_option.h"
#include "strings/driver.h"

namespace gui {
namespace {

using theme::Grid;
using Widget = WidgetTypeCode;

struct ModeLook {
  uint16_t caption;
  Color colour;
  uint16_t dial;
  uint16_t bars;
};

constexpr ModeLook kModeLooks[kTuningModeCount] = {
    {str::TuningPowerSaving, 0xFF6CE55A, picture::SavingDial, picture::SavingBars},
    {str::TuningNormal, theme::kText, picture::NormalDial, picture::NormalBars},
    {str::TuningOptimal, 0xFFFF0037, picture::OptimalDial, picture::OptimalBars},
    {str::TuningCustomized, theme::kAccent, picture::CustomDial, picture::CustomBars},
};

/// Sunk in, so that every mode's colour stands out.
constexpr PropertyNode kCaption[] = {
    Include(look::kField),
    {Property::TextAlign, Align::Center},
    {Property::TextVAlign, Align::Center},
};

struct Tuning {
  PageNode* dial = nullptr;
  PageNode* bars = nullptr;
  PageNode* caption = nullptr;
  TuningMode mode = TuningMode::Normal;
  /// The user has chosen `mode`, and the unsaved values do not have it yet.
  bool pending = false;
};

Tuning tuning;

const ModeLook& LookOf(TuningMode mode) { return kModeLooks[static_cast<size_t>(mode)]; }

void UpdateTuningModeItems() {
  const ModeLook& look = LookOf(tuning.mode);
  tuning.dial->AddStyle({{Property::Image, look.dial}});
  tuning.bars->AddStyle({{Property::Image, look.bars}});
  tuning.caption->AddStyle({{Property::TextColour, look.colour},
                            {Property::FocusedTextColour, look.colour},
                            {Property::HoverTextColour, look.colour},
                            {Property::HoverFocusedTextColour, look.colour}});
  FlushNodeUpdates(tuning.caption->SetCaption(look.caption));
}

void Highlight(const PageNode& node, uint16_t outgoing, bool grow) {
  auto* icon = node.GetWidgetAs<CIconOption>();
  icon->grow_mode = grow;
  icon->SetOutgoingImageId(outgoing);
  icon->StartHighlight();
}

void Choose(TuningMode mode) {
  const ModeLook& before = LookOf(std::exchange(tuning.mode, mode));
  tuning.pending = true;
  UpdateTuningModeItems();
  Highlight(*tuning.dial, before.dial, false);
  Highlight(*tuning.bars, before.bars, true);
}

/// Some processors have no power-saving mode.
TuningMode FirstMode() {
  using enum platform::PlatformType;
  const platform::PlatformType type = ReadHwStatusByte().type;
  const bool restricted =
      type == Umc || type == LaterUmc || type == LaterSwappedUmc || IsFamily17Model08Cpu();
  return restricted ? TuningMode::Normal : TuningMode::PowerSaving;
}

TuningMode Stepped(int step) {
  return static_cast<TuningMode>(static_cast<int>(tuning.mode) + step);
}

void OnTuningNext() { Choose(tuning.mode < TuningMode::Optimal ? Stepped(1) : FirstMode()); }

void OnTuningPrevious() { Choose(tuning.mode > FirstMode() ? Stepped(-1) : TuningMode::Optimal); }

constexpr int kArrowWidth = Grid(5);
constexpr int kButtonsTop = card::kTuning.Height() - card::kPadding - theme::kControlHeight;

void AddArrow(PageNode& parent, int left, uint16_t image, void (*handler)()) {
  parent.Add(Widget::Button, card::kButton)
      .AddStyle({{Property::Image, image}})
      .Place(left, kButtonsTop, kArrowWidth, theme::kControlHeight)
      .SetState(TuningModeAccess)
      .OnActivate(handler);
}

}  // namespace

PageNode& AddTuningCard(PageNode& page) {
  constexpr int kPicturesTop = Grid(11);
  constexpr int kDialSize = Grid(12);
  constexpr int kBarsLeft = Grid(16);
  constexpr int kBarsWidth = Grid(18);
  constexpr int kCaptionLeft = card::kPadding + kArrowWidth + card::kGap;
  constexpr int kCaptionWidth = card::kSideWidth - 2 * kCaptionLeft;

  AtSetupExit([] { tuning = {}; });
  PageNode& area = card::Add(page, card::kTuning, picture::TuningIcon, str::TuningTitle);
  card::AddLine(area, card::kNote, card::kContentTop, card::kSideInnerWidth, Grid(5))
      .SetCaption(str::TuningHelp);
  int top = kPicturesTop;
  for (const uint16_t aim : {str::TuningQuiet, str::TuningPerformance, str::TuningEnergySaving}) {
    area.Add(Widget::TextLabel, card::kNote)
        .Place(kBarsLeft, top, kBarsWidth, card::kNoteHeight)
        .SetCaption(aim);
    top += Grid(4);
  }
  tuning.dial = &area.Add(Widget::IconOption)
                     .Place(card::kPadding, kPicturesTop, kDialSize, kDialSize)
                     .SetState(TuningModeAccess)
                     .OnActivate(OnTuningNext);
  tuning.bars = &area.Add(Widget::IconOption)
                     .Place(kBarsLeft, kPicturesTop, kBarsWidth, kDialSize)
                     .SetState(TuningModeAccess)
                     .OnActivate(OnTuningNext);

  AddArrow(area, card::kPadding, picture::TuningPrevious, OnTuningPrevious);
  tuning.caption = &area.Add(Widget::Button, kCaption)
                        .Place(kCaptionLeft, kButtonsTop, kCaptionWidth, theme::kControlHeight)
                        .SetState(TuningModeAccess)
                        .OnActivate(OnTuningNext);
  AddArrow(area, kCaptionLeft + kCaptionWidth + card::kGap, picture::TuningNext, OnTuningNext);
  ReadTuningMode();
  return area;
}

void ReadTuningMode() {
  SyncTuningModeWithOcSettings();
  tuning.mode = GetTuningMode();
  tuning.pending = false;
  UpdateTuningModeItems();
}

void CommitTuningMode() {
  if (std::exchange(tuning.pending, false)) SetTuningMode(tuning.mode);
}

}  // namespace gui
