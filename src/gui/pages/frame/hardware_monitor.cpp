#include "gui/pages/frame/hardware_monitor.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/hii_strings.h"
#include "engine/languages.h"
#include "gui/core/input_manager.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/frame/dynamic_strings.h"
#include "gui/pages/frame/frame_layout.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "platform/pointer_device.h"
#include "strings/driver.h"
#include "uefi/handle.h"

namespace gui {
namespace {

struct Reading {
  /// The title of the section that this reading opens, or 0.
  uint16_t section;
  DashboardItem item;
  uint16_t label;
  uint16_t value;
};

constexpr Reading kReadings[] = {
    {str::MonitorCpu, DashboardItem::ProcessorClock, str::MonitorCpuFrequency,
     str::MonitorCpuFrequencyValue},
    {0, DashboardItem::ProcessorTemperature, str::MonitorTemperature, str::MonitorTemperatureValue},
    {0, DashboardItem::BaseClock, str::MonitorBaseClock, str::MonitorBaseClockValue},
    {0, DashboardItem::Ratio, str::MonitorRatio, str::MonitorRatioValue},
    {0, DashboardItem::CoreVoltage, str::MonitorCoreVoltage, str::MonitorCoreVoltageValue},
    {str::MonitorMemory, DashboardItem::MemoryClock, str::MonitorMemoryFrequency,
     str::MonitorMemoryFrequencyValue},
    {0, DashboardItem::MemoryVoltage, str::MonitorMemoryVoltage, str::MonitorMemoryVoltageValue},
    {0, DashboardItem::MemorySize, str::MonitorCapacity, str::MonitorCapacityValue},
    {str::MonitorVoltage, DashboardItem::Rail12V, str::Monitor12V, str::Monitor12VValue},
    {0, DashboardItem::Rail5V, str::Monitor5V, str::Monitor5VValue},
    {0, DashboardItem::Rail3V3, str::Monitor3V3, str::Monitor3V3Value},
};

constexpr int kPadding = theme::Grid(2);
constexpr int kInnerWidth = kMonitorWidth - 2 * kPadding;
constexpr int kCellWidth = kInnerWidth / 2;
constexpr int kCellHeight = theme::Grid(6);
constexpr int kLabelHeight = 18;
constexpr int kSectionTitleHeight = theme::Grid(4);
constexpr int kFirstSectionTop = theme::Grid(6);

constexpr PropertyNode kSectionTitle[] = {Include(look::kHint),
                                          {Property::TextColour, theme::kAccent}};
constexpr PropertyNode kLabel[] = {Include(look::kHint), {Property::FontSize, theme::kCaptionSize}};

/// A reading that the languages other than the one shown are still to get.
struct Taken {
  uint16_t id;
  std::u16string text;
};

/// The timer that gives them the readings of the first frame, or -1.
int pending_languages = -1;

void TakeReading(const Reading& reading) {
  const std::optional<std::u16string> text = GetDashboardItemText(reading.item);
  if (text && *text != engine::OwnText(reading.value))
    SetHiiStringFormat(engine::kOwnStrings, reading.value, u"%s", *text);
}

/// Stores the reading in the language shown, when that is where it is read from, and returns
/// it for the other languages. Each language's store is rewritten whole for a text.
std::optional<Taken> TakeReadingForTheFrame(const Reading& reading) {
  std::optional<std::u16string> text = GetDashboardItemText(reading.item);
  if (!text || *text == engine::OwnText(reading.value)) return std::nullopt;
  engine::PutHiiString(engine::kOwnStrings, reading.value, engine::CurrentLanguage(), *text);
  if (engine::OwnText(reading.value) != *text) {
    SetHiiStringFormat(engine::kOwnStrings, reading.value, u"%s", *text);
    return std::nullopt;
  }
  return Taken{reading.value, *std::move(text)};
}

void StopPendingLanguages() {
  if (pending_languages >= 0) CInputManager::Instance().RemovePeriodicTimer(pending_languages);
  pending_languages = -1;
}

/// Gives every language the readings once the first frame is drawn. A column that came to show
/// another language before then shows them at that time.
void StoreInEveryLanguageAfterTheFrame(PageNode& column, std::vector<Taken> readings) {
  StopPendingLanguages();
  if (readings.empty()) return;
  // A periodic timer runs after the frame that is drawn in the same pass.
  pending_languages =
      CInputManager::Instance().AddPeriodicTimer(1, [&column, readings = std::move(readings)] {
        StopPendingLanguages();
        for (const auto& [id, text] : readings) {
          SetHiiStringFormat(engine::kOwnStrings, id, u"%s", text);
        }
        RefreshChangedValues(column);
        FlushNodeUpdates(column);
      });
  AtSetupExit(StopPendingLanguages);
}

/// Sensors are slow, so one tick asks one of them, and the column is redrawn after a full round.
void RefreshHardwareMonitor(PageNode& column, size_t& position) {
  if (IsPointerBusy()) return;
  TakeReading(kReadings[position]);
  if (++position < std::size(kReadings)) return;
  position = 0;
  RefreshChangedValues(column);
  FlushNodeUpdates(column);
}

}  // namespace

void BuildHardwareMonitorPanel(PageNode& column) {
  int top = kFirstSectionTop - kCellHeight;
  bool right_cell = false;
  std::vector<Taken> for_other_languages;
  for (const Reading& reading : kReadings) {
    if (reading.section != 0) {
      top += kCellHeight + theme::Grid(1);
      column.Add(WidgetTypeCode::Image, look::kDivider).Place(kPadding, top, kInnerWidth, 1);
      top += theme::Grid(2);
      column.Add(WidgetTypeCode::TextLabel, kSectionTitle)
          .Place(kPadding, top, kInnerWidth, kSectionTitleHeight)
          .SetCaption(reading.section);
      top += kSectionTitleHeight;
      right_cell = false;
    } else {
      right_cell = !right_cell;
      if (!right_cell) top += kCellHeight;
    }
    // The last reading of a section has its line to itself.
    const bool is_last = &reading == std::end(kReadings) - 1 || (&reading + 1)->section != 0;
    const int left = kPadding + (right_cell ? kCellWidth : 0);
    const int width = is_last && !right_cell ? kInnerWidth : kCellWidth;
    column.Add(WidgetTypeCode::TextLabel, kLabel)
        .Place(left, top, width, kLabelHeight)
        .SetCaption(reading.label);
    column.Add(WidgetTypeCode::TextLabel, look::kLabel)
        .Place(left, top + kLabelHeight, width, kCellHeight - kLabelHeight)
        .SetCaption(reading.value);
    if (std::optional<Taken> taken = TakeReadingForTheFrame(reading)) {
      for_other_languages.push_back(*std::move(taken));
    }
  }
  StoreInEveryLanguageAfterTheFrame(column, std::move(for_other_languages));
  column.data.on_tick = [&column, position = std::make_shared<size_t>(0)] {
    RefreshHardwareMonitor(column, *position);
  };
}

bool IsPointerBusy() {
  auto* pointer = uefi::Locate<platform::PointerDeviceProtocol>();
  return pointer && pointer->IsActive(pointer);
}

}  // namespace gui
