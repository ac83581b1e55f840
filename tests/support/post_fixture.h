#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/post_manager.h"
#include "sandbox/display.h"
#include "sandbox/text_console.h"
#include "uefi/bytes.h"

namespace test {

/// The reference board and the setup browser from power-on to a boot loader. The board has no
/// pointer, so entering setup fails at once and POST goes on.
class PostFixture : public testing::Test {
 protected:
  enum class Loader { Boots, Returns };

  /// Starts the board's early drivers and the setup browser. Set variables before this.
  void StartDrivers();
  /// Connects the consoles, which brings up the logo or the text screen.
  void ConnectConsoles(std::vector<sandbox::Resolution> modes = {{1024, 768}});
  /// Both of the above, as far as they are still due, and then the boot phase as a run.
  void StartPost();

  /// Adds a disk with a loader, and its option to the end of `BootOrder`. A loader that boots ends
  /// the run. Returns the value of its `Boot####`.
  uefi::Bytes AddBootOption(uint16_t number, Loader loader = Loader::Boots, bool active = true);

  static void SetQuietBoot(uint8_t setting);
  static platform::PostManagerProtocol& Manager();

  /// Added to the board's switches when the drivers start.
  std::string board_switches = " no-pointer no-boot-entries";
  sandbox::TextConsole& screen = sandbox::TextScreen();
  sandbox::GraphicsDisplay& display = sandbox::Display();
  /// The options whose loaders have started, in order.
  std::vector<uint16_t> started;

 private:
  bool drivers_started_ = false;
};

}  // namespace test
