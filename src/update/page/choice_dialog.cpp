#include "update/page/choice_dialog.h"

#include <memory>
#include <optional>

#include "engine/hii_strings.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/widgets/controls/buttons/button.h"
#include "strings/driver.h"

namespace update {
namespace {

using gui::Dialog;
using gui::Property;
using gui::PropertyNode;
namespace theme = gui::theme;

constexpr int kPromptHeight = theme::Grid(5);
constexpr int kTileHeight = theme::Grid(15);
constexpr int kTileGap = theme::Grid(2);

constexpr PropertyNode kTile[] = {
    Include(gui::look::kButton),
    {Property::CornerRadius, theme::kCardRadius},
    {Property::ButtonLayout, gui::ButtonLayoutKind::IconAbove},
    {Property::IconSize, theme::Grid(6)},
    {Property::VerticalGap, theme::Grid(2)},
};

constexpr PropertyNode kUnmarked[] = {
    {Property::Fill, theme::kRaised},
    {Property::FocusedFill, theme::kRaised},
    {Property::HoverFill, theme::kRaisedHover},
    {Property::HoverFocusedFill, theme::kRaisedHover},
};

constexpr PropertyNode kMarked[] = {
    {Property::Fill, theme::kHoverFocusWash},
    {Property::FocusedFill, theme::kHoverFocusWash},
    {Property::HoverFill, theme::kHoverFocusWash},
    {Property::HoverFocusedFill, theme::kHoverFocusWash},
};

/// Shared by the handlers of the tiles and of "Next".
struct Tiles {
  std::vector<Choice> choices;
  std::vector<gui::PageNode*> nodes = {};
  std::optional<size_t> marked = {};

  void Confirm() const {
    if (marked) choices[*marked].confirm();
  }

  void Press(size_t index) {
    if (marked == index) return Confirm();
    if (marked) FlushNodeUpdates(nodes[*marked]->AddStyle(kUnmarked));
    marked = index;
    FlushNodeUpdates(nodes[index]->AddStyle(kMarked));
  }
};

}  // namespace

void ShowChoiceDialog(uint16_t title, uint16_t prompt, std::vector<Choice> choices,
                      bool has_cancel) {
  Dialog dialog(engine::OwnText(title), Dialog::kWidth, kPromptHeight + kTileHeight);
  dialog.AddText(engine::OwnText(prompt), 0, kPromptHeight);
  IgnoreFunctionKeys(dialog.root());

  const auto tiles = std::make_shared<Tiles>(Tiles{std::move(choices)});
  const int pitch = (Dialog::kWidth + kTileGap) / static_cast<int>(tiles->choices.size());
  for (const Choice& choice : tiles->choices) {
    const size_t index = tiles->nodes.size();
    const auto place = gui::Rect::FromSize(static_cast<int>(index) * pitch, kPromptHeight,
                                           pitch - kTileGap, kTileHeight);
    tiles->nodes.push_back(
        &dialog.Add(gui::WidgetTypeCode::Button, kTile, place)
             .AddStyle({{Property::Icon, choice.icon}, {Property::NominalWidth, place.Width()}})
             .SetCaption(choice.caption)
             .OnActivate([tiles, index] { tiles->Press(index); }));
  }

  const Dialog::Button next{str::NextButton, [tiles] { tiles->Confirm(); }, /*keeps_open=*/true};
  if (has_cancel) {
    dialog.AddButtons({next, {str::Cancel}});
  } else {
    dialog.AddButtons({next});
  }
  dialog.Show();
}

void IgnoreFunctionKeys(gui::PageNode& root) {
  root.data.on_event = [](gui::ControlEvent&) {};
}

}  // namespace update
