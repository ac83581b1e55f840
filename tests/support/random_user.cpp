/*
 * Draws keys, pointer gestures and pauses from a seeded generator and plays them through GuiUser.
 */
#include "tests/support/random_user.h"

#include "gui/core/screen_scale.h"

namespace test {

// Steps of 1000 keep small seeds apart between runs: seed 3 with a GoogleTest seed of 2 starts at
// 2003.
RandomUser::RandomUser(unsigned seed, std::span<const uint16_t> more_keys)
    : random_(seed + 1000u * GTEST_FLAG_GET(random_seed)), more_keys_(more_keys) {}

void RandomUser::Act() {
  constexpr uint16_t kScanCodes[] = {SCAN_UP,        SCAN_DOWN, SCAN_LEFT,  SCAN_RIGHT,
                                     SCAN_PAGE_UP,   SCAN_HOME, SCAN_END,   SCAN_ESC,
                                     SCAN_PAGE_DOWN, SCAN_F4,   SCAN_DELETE};
  // Repeats are weights: Enter comes up 4 times in 15.
  constexpr std::u16string_view kCharacters = u"\r\r\r\r\t\t\b+- 019aF";

  // About one action in 30 uses the extra keys. The check for an empty span comes first because
  // Below cannot take 0.
  if (!more_keys_.empty() && Below(30) == 0) return Press(more_keys_[Below(more_keys_.size())]);
  // Cases that share a body make it likelier, so three actions in ten are scan codes.
  switch (Below(10)) {
    case 0:
    case 1:
    case 2: return Press(kScanCodes[Below(std::size(kScanCodes))]);
    case 3:
      return Press({kCharacters[Below(kCharacters.size())],
                    Below(8) ? 0u : uint32_t{EFI_LEFT_CONTROL_PRESSED}});
    case 4: return PointAt(Anywhere(), Below(8) ? Button::None : Button::Third);
    case 5:
    case 6: return Click(Anywhere());
    case 7: return Drag(Anywhere(), Anywhere(), 1 + Below(6));
    case 8: return TurnWheel(Below(2) ? 2 : -2);
    default: return RunFor(Below(120));
  }
}

gui::Point RandomUser::Anywhere() { return {Below(gui::kDesignWidth), Below(gui::kDesignHeight)}; }

}  // namespace test
