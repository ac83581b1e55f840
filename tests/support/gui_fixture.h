#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "gui/core/desktop.h"
#include "gui/core/pointer_device_source.h"
#include "sandbox/keyboard.h"

namespace test {

/// Gives the sandbox what the graphical core needs: a 1024 x 768 display, keyboard, pointer, fonts
/// and pictures. Later calls do nothing.
void ConnectGuiDevices();

/// A person in front of the running event loop. Between the calls below the loop stands still, so
/// a test may build and inspect views freely. Each call returns once the screen is up to date, even
/// if the input opened a modal loop. Time is virtual.
class GuiUser {
 public:
  enum class Button : uint8_t { None = 0, Left = 1, Right = 2, Third = 4 };

  /// Runs a few passes: deferred updates, painting and the copy to the display.
  static void Settle();
  /// Lets timers and animations run.
  static void RunFor(uint64_t milliseconds);

  static void Press(sandbox::Key key);
  static void Type(std::u16string_view text);

  /// Reports the pointer at a screen position with `button` held.
  void PointAt(gui::Point position, Button button = Button::None);
  void Click(gui::Point position);
  void Click(const gui::CView* view) { Click(CenterOf(view)); }
  /// Presses, moves in equal steps with a pause after each, and releases.
  void Drag(gui::Point from, gui::Point to, int steps = 4, uint64_t pause_ms = 0);
  /// Positive is up.
  void TurnWheel(int steps);
  static gui::Point CenterOf(const gui::CView* view);

  /// What the display shows, as an opaque colour.
  static gui::Color ColorAt(int x, int y);
  /// Writes screenshots/<name>.png in the build folder.
  static void SaveScreenshot(const std::string& name);

 private:
  gui::Point pointer_;
};

/// An open, empty desktop with its event loop running.
class GuiFixture : public testing::Test, public GuiUser {
 protected:
  GuiFixture();
  ~GuiFixture() override;

  /// The parent for the test's views and widgets.
  static gui::CView* Desktop() { return gui::CDesktop::Instance().GetView(); }

 private:
  std::optional<gui::PointerDeviceSource> pointer_source_;
};

}  // namespace test
