#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/post_manager.h"
#include "tui/popup.h"

namespace tui {

/// A popup list with separators, disabled items, hot keys and a scroll bar.
class TuiListBox : public TuiPopup {
 public:
  struct Item {
    std::u16string text;
    platform::PostHotKey hot_key;
    platform::MenuItemKind kind;
    bool separator;

    bool IsListed() const;
    bool IsSelectable() const { return IsListed() && !separator && !IsDisabled(); }
    bool IsDisabled() const { return kind == platform::MenuItemKind::Disabled; }
  };

  TuiListBox() : TuiPopup(Layout::Boxed) {}

  /// Takes the items, the listed ones first, and sizes the window. The selection goes to the top.
  /// The owner hears of Enter and of a hot key with a pointer to the u16 index of the item, and of
  /// Escape with null.
  void SetItems(std::u16string_view title, std::u16string_view help, std::vector<Item> items);

  const std::vector<Item>& items() const { return items_; }
  size_t listed_count() const { return listed_count_; }
  size_t selection() const { return selection_; }

  /// Selects the first selectable item from `index` on, going round the end.
  void SelectFrom(size_t index);

  /// The item that Enter or a hot key chose since the last call.
  std::optional<size_t> TakeChoice();

  void Draw() override;
  void HandleAction(const TuiInputEvent& event) override;
  EFI_STATUS SetFocus(bool focus) override {
    focus_ = focus;
    return EFI_SUCCESS;
  }

 private:
  size_t ShownRows() const { return height_ - 2; }
  bool HasScrollBar() const { return listed_count_ > ShownRows(); }
  void Seek(size_t index, size_t step);
  void ChooseByHotKey(const platform::KeyRecord& key);
  /// Notes the choice and hands the owner its index.
  void Choose(size_t index);
  void ScrollToSelection();
  void DrawItem(size_t index, size_t row) const;
  void DrawScrollBar() const;

  std::vector<Item> items_;
  size_t listed_count_ = 0;
  size_t selection_ = 0;
  size_t first_shown_ = 0;
  std::optional<size_t> choice_;
  uint16_t chosen_index_ = 0;
};

}  // namespace tui
