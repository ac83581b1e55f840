#include <algorithm>
#include <span>
#include <vector>

#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "tui/dialogs.h"
#include "tui/key_map.h"
#include "tui/list_box.h"

namespace tui {
namespace {

using platform::MenuItemKind;
using platform::PostMenuItem;

constinit size_t open_menus = 0;

/// Counts a menu as open for as long as it runs.
class OpenMenu {
 public:
  OpenMenu() { ++open_menus; }
  OpenMenu(const OpenMenu&) = delete;
  OpenMenu& operator=(const OpenMenu&) = delete;
  ~OpenMenu() { --open_menus; }
};

/// Runs a list box over a caller's items, which the items' callbacks may change meanwhile.
class Menu {
 public:
  Menu(EFI_HII_HANDLE strings, uint16_t title_id, uint16_t help_id, std::span<PostMenuItem> items)
      : strings_(strings ? strings : engine::kOwnStrings),
        title_id_(title_id),
        help_id_(help_id),
        items_(items) {}

  EFI_STATUS Run(uint16_t& selection) {
    LoadItems();
    if (list_.listed_count() == 0) return EFI_UNSUPPORTED;
    if (!list_.FitsScreen()) return EFI_INVALID_PARAMETER;
    const bool can_start = selection < items_.size() && list_.items()[selection].IsSelectable();
    list_.SelectFrom(can_start ? selection : 0);
    list_.SaveScreen();
    const OpenMenu open;

    for (TuiAction action;;) {
      if (action.HasPendingEvent()) action.ClearAction();
      list_.Draw();
      FlushScreenBuffer();
      if (EFI_ERROR(action.GetAction())) continue;
      const TuiInputEvent& event = action.event();
      if (!event.IsKey()) continue;

      list_.HandleAction(event);
      selection = order_[list_.selection()];
      if (Aborts(event.key)) return EFI_ABORTED;
      const std::optional<size_t> choice = list_.TakeChoice();
      if (!choice) continue;
      if (!items_[order_[*choice]].callback) {
        selection = order_[*choice];
        return EFI_SUCCESS;
      }
      if (RunCallback(*choice) || list_.listed_count() == 0) return EFI_SUCCESS;
    }
  }

 private:
  std::u16string Text(uint16_t id) const { return id ? engine::HiiText(strings_, id) : u""; }

  /// Hands the list box the listed items in the caller's order, and then the hidden ones.
  void LoadItems() {
    std::vector<TuiListBox::Item> rows;
    order_.clear();
    for (const bool listed : {true, false}) {
      for (size_t index = 0; index < items_.size(); ++index) {
        PostMenuItem& item = items_[index];
        if (item.string_id == PostMenuItem::kHiddenId && item.kind != MenuItemKind::ExitKey) {
          item.kind = MenuItemKind::Hidden;
        }
        TuiListBox::Item row{
            {}, item.hot_key, item.kind, item.string_id == PostMenuItem::kSeparatorId};
        if (row.IsListed() != listed) continue;
        if (listed) row.text = Text(item.string_id);
        rows.push_back(std::move(row));
        order_.push_back(static_cast<uint16_t>(index));  // The caller counts its items in 16 bits.
      }
    }
    list_.SetItems(Text(title_id_), Text(help_id_), std::move(rows));
  }

  /// The exit keys abort the menu; Escape does when there are none.
  bool Aborts(const platform::KeyRecord& key) const {
    bool has_exit_key = false;
    for (const PostMenuItem& item : items_) {
      if (item.kind != MenuItemKind::ExitKey) continue;
      if (MatchHotKey(key, item.hot_key)) return true;
      has_exit_key = true;
    }
    return !has_exit_key && engine::KeyToActionHook(key) == ActionCode::Escape;
  }

  /// The callback may move the highlight through its index, and change items and texts. Says
  /// whether it ended the menu, by moving to a hidden item that has no callback.
  bool RunCallback(size_t choice) {
    const PostMenuItem& item = items_[order_[choice]];
    auto index = static_cast<uint16_t>(choice);
    item.callback(item.context, &list_, &index);
    const size_t highlight = index == choice ? list_.selection() : index;
    list_.Erase();
    LoadItems();
    list_.SelectFrom(highlight < list_.listed_count() ? highlight : 0);
    return highlight >= list_.listed_count() && highlight < order_.size() &&
           !items_[order_[highlight]].callback;
  }

  EFI_HII_HANDLE strings_;
  uint16_t title_id_;
  uint16_t help_id_;
  std::span<PostMenuItem> items_;
  /// For each item of the list box, its index in `items_`.
  std::vector<uint16_t> order_;
  TuiListBox list_;
};

}  // namespace

size_t OpenMenuCount() { return open_menus; }

EFI_STATUS ShowPostMenu(EFI_HII_HANDLE strings, uint16_t title_id, uint32_t help_id,
                        PostMenuItem* items, uint16_t count, uint16_t* selection) {
  if (!items || !selection) return EFI_INVALID_PARAMETER;
  return Menu(strings, title_id, static_cast<uint16_t>(help_id), {items, count}).Run(*selection);
}

}  // namespace tui
