#pragma once

#include <gmock/gmock.h>

#include "sandbox/drive.h"
#include "sandbox/run.h"
#include "sandbox/variables.h"
#include "tests/support/setup_fixture.h"
#include "uefi/text.h"

namespace utilities {

class ToolsFixture : public test::SetupFixture {
 protected:
  static testing::AssertionResult Says(std::u16string_view text) {
    if (Shows(text)) return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    for (const std::u16string& shown : Texts()) failure << uefi::Narrow(shown) << " | ";
    return failure;
  }

  /// Expects a message box with that text, and presses its first button.
  static void Acknowledge(std::u16string_view text) {
    EXPECT_TRUE(Says(text));
    Press(u'\r');
  }

  static void SaveAndReset() {
    Press(SCAN_F10);
    sandbox::Press(u'\r');
    sandbox::RunToEnd();
  }
};

}  // namespace utilities
