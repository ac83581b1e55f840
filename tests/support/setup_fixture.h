#pragma once

#include <optional>
#include <string>

#include "tests/support/gui_fixture.h"
#include "tests/support/post_fixture.h"

namespace test {

/// The whole machine with a person in front of its setup, who goes by what the screen shows. Only
/// the topmost page counts as shown, so a dialog hides the texts beneath it.
class SetupFixture : public PostFixture, public GuiUser {
 public:
  SetupFixture() { board_switches = " no-boot-entries"; }

  /// Powers on, presses Del during POST and waits for the first page.
  void EnterSetup();
  /// Quits without saving and, as there is nothing to boot, waits for setup to open again.
  void ReenterSetup();
  static bool IsInSetup();

  /// Every text of the topmost page that is not hidden, scrolled out or not, in drawing order.
  static std::vector<std::u16string> Texts();
  /// Whether one of them contains `text`.
  static bool Shows(std::u16string_view text);
  /// The texts of the row or, outside a row, of the control that has the focus, joined by '|'.
  static std::u16string Focused();
  /// The same for the row with that prompt; empty when it is hidden or there is none.
  static std::u16string Row(std::u16string_view prompt);

  /// Clicks the text that is drawn last among those equal to `text`.
  void ClickOn(std::u16string_view text);
  /// Clicks a tab and lets its page slide in.
  void OpenTab(std::u16string_view title);
  /// Presses Down until the row with that prompt has the focus.
  static void GoTo(std::u16string_view prompt);
  /// Goes to a row and presses Enter.
  static void Open(std::u16string_view prompt);
  /// Goes to a one-of and picks an option with the keys.
  static void Choose(std::u16string_view prompt, std::u16string_view option);
  /// Goes to a number or string, types over it and presses Enter.
  static void Enter(std::u16string_view prompt, std::u16string_view text);
};

}  // namespace test
