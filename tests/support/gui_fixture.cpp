/*
 * Plays a user against the GUI event loop, which runs as a sandbox run and advances only while a
 * method here lets virtual time pass. The fixture connects the devices, opens the desktop, loads
 * the fonts and attaches the pointer source before it starts the loop, and ends the loop before it
 * takes those down again. Input goes in as queued keys or tablet reports, followed by a few passes
 * in which the loop can act on it.
 */
#include "tests/support/gui_fixture.h"

#include <sys/stat.h>

#include "board/console/key_codes.h"
#include "board/console/pointer_device.h"
#include "board/pictures/image_resource.h"
#include "gui/core/input_manager.h"
#include "gui/core/screen_scale.h"
#include "gui/core/text/font_table.h"
#include "sandbox/display.h"
#include "sandbox/machine.h"
#include "sandbox/run.h"
#include "tests/support/firmware_files.h"
#include "tests/support/paths.h"
#include "uefi/handle.h"

namespace test {
namespace {

/// An idle pass takes a millisecond and a half.
constexpr uint64_t kAFewPassesMs = 4;

gui::CInputManager& Input() { return gui::CInputManager::Instance(); }

board::TabletReport ReportAt(gui::Point position) {
  // Aims at the middle of the pixel, not its edge: with an extent of 1024, pixel 0 gives 1/2048 of
  // the axis range and pixel 1023 gives 2047/2048. Positions off the screen are clamped to these.
  const auto to_axis = [](int pixel, int extent) {
    const int middle = (2 * std::clamp(pixel, 0, extent - 1) + 1) * board::TabletReport::kAxisRange;
    return static_cast<uint16_t>(middle / (2 * extent));
  };
  return {.x = to_axis(position.x, gui::CDesktop::Instance().GetWidth()),
          .y = to_axis(position.y, gui::CDesktop::Instance().GetHeight())};
}

}  // namespace

void ConnectGuiDevices() {
  sandbox::PowerOn();
  // The display's handle doubles as the mark that the devices are already connected.
  if (sandbox::Display().handle()) return;
  sandbox::Display().Connect({{gui::kDesignWidth, gui::kDesignHeight}});
  sandbox::ConnectKeyboard();
  board::InstallKeyCodes();
  board::InstallPointerDevice();
  board::ImageResourceEntry(nullptr, gST);
  AddFirmwareFiles();
}

GuiFixture::GuiFixture() {
  ConnectGuiDevices();
  gui::CDesktop& desktop = gui::CDesktop::Instance();
  desktop.Open(uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>());
  gui::LoadGuiFonts();
  // Needs the size of the desktop, so the desktop has to be open by now.
  pointer_source_.emplace(*uefi::Locate<platform::PointerDeviceProtocol>(), desktop.GetWidth(),
                          desktop.GetHeight());
  sandbox::Start([] { Input().RunEventLoop(); });
  // Parks the pointer in the bottom right corner, away from most views. This also gives the loop
  // its first passes before the test body starts.
  PointAt({desktop.GetWidth() - 1, desktop.GetHeight() - 1});
}

GuiFixture::~GuiFixture() {
  // A modal loop that the test left open runs inside the event loop, so both are told to stop,
  // again at each check, until the run is over. Only then may the objects that the loop uses go
  // away.
  sandbox::RunUntil([] {
    Input().StopModalLoop();
    Input().StopEventLoop();
    return !sandbox::IsRunning();
  });
  pointer_source_.reset();
  gui::CDesktop::Instance().Close();
  gui::ReleaseGuiFonts();
}

void GuiUser::Settle() { RunFor(kAFewPassesMs); }

void GuiUser::RunFor(uint64_t milliseconds) { sandbox::RunFor(uefi::Milliseconds(milliseconds)); }

void GuiUser::Press(sandbox::Key key) {
  sandbox::QueueKey(key);
  // An empty queue only means that the key was taken; the passes after it let its effects reach
  // the screen.
  sandbox::RunUntil([] { return sandbox::QueuedKeys() == 0; });
  Settle();
}

void GuiUser::Type(std::u16string_view text) {
  for (const char16_t character : text) Press(character);
}

void GuiUser::PointAt(gui::Point position, Button button) {
  // Kept for TurnWheel, whose reports need a position too.
  pointer_ = position;
  board::TabletReport report = ReportAt(position);
  report.buttons = static_cast<uint8_t>(button);
  board::ReportTablet(report);
  Settle();
}

void GuiUser::Click(gui::Point position) {
  PointAt(position);
  PointAt(position, Button::Left);
  PointAt(position);
}

void GuiUser::Drag(gui::Point from, gui::Point to, int steps, uint64_t pause_ms) {
  PointAt(from);
  PointAt(from, Button::Left);
  for (int step = 1; step <= steps; ++step) {
    // Multiplying before dividing makes the last step land exactly on `to`: from 0 to 10 in 4
    // steps gives 2, 5, 7 and 10.
    PointAt({from.x + (to.x - from.x) * step / steps, from.y + (to.y - from.y) * step / steps},
            Button::Left);
    RunFor(pause_ms);
  }
  PointAt(to);
}

void GuiUser::TurnWheel(int steps) {
  board::TabletReport report = ReportAt(pointer_);
  // Each report carries one notch, so -2 sends two reports of -1, and 0 sends none.
  report.wheel = steps > 0 ? 1 : -1;
  for (int step = 0; step < std::abs(steps); ++step) {
    board::ReportTablet(report);
    Settle();
    Settle();
  }
}

gui::Point GuiUser::CenterOf(const gui::CView* view) {
  const gui::Rect rect = view->GetRect();
  return {rect.left + rect.Width() / 2, rect.top + rect.Height() / 2};
}

gui::Color GuiUser::ColorAt(int x, int y) {
  return gui::WithAlpha(sandbox::Display().ColorAt(x, y), gui::kOpaque);
}

void GuiUser::SaveScreenshot(const std::string& name) {
  Settle();
  const std::string folder = BuildPath("screenshots");
  mkdir(folder.c_str(), S_IRWXU | S_IRWXG | S_IRWXO);
  sandbox::Display().SavePng(folder + "/" + name + ".png");
}

}  // namespace test
