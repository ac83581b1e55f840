#pragma once

#include <gtest/gtest.h>

#include "board/console/key_codes.h"
#include "engine/engine_state.h"
#include "engine/hii_protocols.h"
#include "engine/hii_strings.h"
#include "engine/languages.h"
#include "sandbox/keyboard.h"
#include "sandbox/run.h"
#include "sandbox/text_console.h"
#include "strings/driver.h"
#include "tui/screen.h"
#include "uefi/hii.h"

namespace test {

/// A keyboard, a blank console of 80 by 25 cells and the driver's strings.
class TuiFixture : public testing::Test {
 protected:
  void SetUp() override {
    sandbox::ConnectKeyboard();
    screen.Connect();
    ASSERT_EQ(board::InstallKeyCodes(), EFI_SUCCESS);
    ASSERT_EQ(engine::LocateHiiProtocols(), EFI_SUCCESS);
    EFI_HII_DATABASE_PROTOCOL* database = engine::Hii.database;
    database->NewPackageList(database, uefi::AsPackageList(str::PackageList()), nullptr,
                             &engine::OwnHiiHandle);
    engine::SetCurrentLanguage("en-US");
    engine::LoadLanguageList();
    tui::ScreenColumns = 80;
    tui::ScreenRows = 25;
    tui::AllocateScreenBuffers();
    tui::ClearTextScreen();
  }

  static uint16_t AddString(std::u16string_view text) {
    return engine::NewStringAllLanguages(engine::OwnHiiHandle, text);
  }

  static void Flush() {
    tui::MarkAllRowsDirty();
    tui::FlushScreenBuffer();
  }

  /// The attribute with which the console shows the first character of `text`; 0 if it does not.
  uint8_t AttributeOf(std::u16string_view text) const {
    for (size_t row = 0; row < screen.rows(); ++row) {
      const size_t column = screen.Line(row).find(text);
      if (column != std::u16string::npos) return screen.At(column, row).attribute;
    }
    return 0;
  }

  sandbox::TextConsole& screen = sandbox::TextScreen();
};

}  // namespace test
