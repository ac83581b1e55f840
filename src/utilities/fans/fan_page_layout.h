// What lies where on the fan page. fan_page.cpp gives it its behaviour.
#pragma once

#include "gui/pages/tree/item_table.h"

namespace utilities {

enum class FanItem {
  Root,
  FanCard,
  Title,
  FanList,
  ListDivider,
  OptimizeAll,
  Help,
  CurveCard,
  ActiveIcon,
  IdleIcon,
  FanName,
  CurveTypeSwitch,
  ChartArea,
  PointHint,
  Profiles,
  Standard,
  Silent,
  Turbo,
  FullSpeed,
  Manual,
  ButtonDivider,
  Buttons,
  FanOffBox,
  FanOffLabel,
  Undo,
  Apply,
  Exit,
};

/// The page without its tabs and charts.
gui::Ref<gui::PageNode> BuildFanPageItems();

/// Adds the next fan's tab, with `speed` beside its name.
gui::PageNode& AddFanTab(gui::PageNode& page, uint16_t name, std::function<std::u16string()> speed);

/// Adds a chart with its five points.
gui::PageNode& AddFanChart(gui::PageNode& page);

/// Shows whether a tab or profile button is the chosen one.
void MarkChosen(gui::PageNode& button, bool chosen);

}  // namespace utilities
