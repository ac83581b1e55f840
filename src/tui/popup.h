#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tui/object.h"
#include "tui/screen.h"

namespace tui {

/// A framed window in the middle of the screen, in the colours of the scheme.
class TuiPopup : public TuiControl {
 public:
  enum class Layout {
    Plain,  ///< The title stands on the frame, and the window casts a shadow.
    Boxed,  ///< The title has a box above the window and the help text one below.
  };

  explicit TuiPopup(Layout layout);
  /// Brings back the screen that `SaveScreen` kept.
  ~TuiPopup() override;

  void SetTitle(std::u16string_view title) { title_ = title; }
  void SetHelp(std::u16string_view help);

  void SaveScreen() { saved_screen_ = SaveScreenBuffer(); }
  /// Leaves the window on the screen when it is destroyed.
  void ForgetSavedScreen() { saved_screen_.reset(); }
  /// Takes the window out of the active image, so that it may be drawn again in another size.
  void Erase();

  /// Whether the window and its boxes have room above the screen's last row.
  bool FitsScreen() const;

  void Draw() override;
  /// A window takes no focus of its own; the classes built on it do.
  EFI_STATUS SetFocus(bool) override { return EFI_SUCCESS; }

 protected:
  /// Draws a text between two blanks in the middle of a row, shortened to fit the window.
  void DrawCaption(size_t row, std::u16string_view text) const;

 private:
  size_t RowsAbove() const;
  size_t RowsBelow() const;
  void Center();
  void DrawBoxed() const;
  void DrawHelpLine(size_t row, size_t line) const;

  Layout layout_;
  std::u16string title_;
  std::vector<std::u16string> help_;
  std::unique_ptr<ScreenBuffer> saved_screen_;
};

}  // namespace tui
