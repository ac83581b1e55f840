#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/post_manager.h"
#include "tui/memo.h"
#include "tui/popup.h"

namespace tui {

/// The kind of box, without the alignment that a type may carry.
platform::MessageBoxType KindOf(platform::MessageBoxType type);

/// A window with a message and, at its bottom, buttons, choices, a legend or a progress bar.
class TuiMsgBox : public TuiPopup {
 public:
  static constexpr size_t kMaxChoices = 4;

  struct Content {
    std::u16string_view title = {};
    std::u16string_view text = {};
    std::u16string_view legend = {};
    platform::MessageBoxType type = platform::MessageBoxType::NoButtons;
    platform::MessageBoxStyle style = platform::MessageBoxStyle::Default;
    std::vector<std::u16string> choices = {};
  };

  explicit TuiMsgBox(Content content);
  ~TuiMsgBox() override;

  /// Prepares the screen: in setup it is kept for afterwards, and while booting it is cleared.
  void Open();

  void SetText(std::u16string_view text) { memo_.SetText(text); }
  void SetPercentage(size_t percentage);

  /// Set once a button has been chosen or Escape pressed.
  std::optional<uint8_t> answer() const { return answer_; }

  void Draw() override;
  void HandleAction(const TuiInputEvent& event) override;
  EFI_STATUS SetFocus(bool focus) override {
    focus_ = focus;
    return EFI_SUCCESS;
  }

 private:
  size_t WidthForButtons() const;
  void DrawButtons() const;
  void DrawProgress() const;

  platform::MessageBoxType kind_;
  std::u16string legend_;
  std::vector<std::u16string> buttons_;
  TuiMemo memo_;
  uint8_t selection_ = 0;
  size_t percentage_ = 0;
  std::optional<uint8_t> answer_;
};

}  // namespace tui
