#include "gui/pages/dialogs/popup_list.h"

#include <algorithm>
#include <span>

#include "engine/hii_strings.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/page_looks.h"
#include "gui/widgets/controls/lists/modal_choice.h"
#include "strings/driver.h"

namespace gui {
namespace {

using platform::MenuItemKind;
using platform::PostMenuItem;

constexpr int kListHeight = theme::Grid(32);

bool IsListed(const PostMenuItem& item) {
  return item.kind != MenuItemKind::Hidden && item.kind != MenuItemKind::ExitKey;
}

}  // namespace

std::optional<size_t> RunPopupList(const std::u16string& title, const std::u16string& subtitle,
                                   const std::vector<std::u16string>& items,
                                   const std::vector<std::u16string>& disabled) {
  std::vector<OptionRow> rows;
  for (const std::u16string& item : items) rows.push_back({item});
  for (const std::u16string& item : disabled) rows.push_back({item, WidgetStyleCode::Text, true});
  return RunPopupList(title, subtitle, std::move(rows));
}

std::optional<size_t> RunPopupList(const std::u16string& title, const std::u16string& subtitle,
                                   std::vector<OptionRow> rows) {
  if (std::ranges::all_of(rows, &OptionRow::disabled)) {
    ShowGraphicalMessageBoxIds(str::ErrorTitle, str::NoValidFile);
    return std::nullopt;
  }
  const int list_top = subtitle.empty() ? 0 : Dialog::MeasureText(subtitle) + theme::Grid(1);
  Dialog popup(title, Dialog::kWidth, list_top + kListHeight);
  popup.root().data.offers_keypad = true;
  popup.Add(WidgetTypeCode::TextLabel, look::kHint, {0, 0, Dialog::kWidth, list_top})
      .SetText(subtitle);

  PageNode& list =
      popup.AddList(Rect::FromSize(0, list_top, Dialog::kWidth, kListHeight), std::move(rows));
  // The list hands its row to the loop below, which then closes the dialog.
  list.data.on_activate = [](const WidgetValue&) {};
  // Only a row makes a choice; both buttons leave without one.
  popup.AddButtons({{str::Ok}, {str::Cancel}});
  const ModalListChoice outer = std::exchange(ModalChoice, {.running = true});
  popup.Run(nullptr, [] { return ModalChoice.made; });
  const ModalListChoice choice = std::exchange(ModalChoice, outer);
  if (!choice.made) return std::nullopt;
  return static_cast<size_t>(choice.index);
}

EFI_STATUS ShowGraphicalPostMenu(EFI_HII_HANDLE strings, uint16_t title_id, uint32_t help_id,
                                 PostMenuItem* items, uint16_t count, uint16_t* selection) {
  if (!items || !selection) return EFI_INVALID_PARAMETER;
  if (!strings) strings = engine::kOwnStrings;

  // The caller's items are read, never changed.
  std::vector<OptionRow> rows;
  std::vector<uint16_t> positions;
  for (uint16_t position = 0; position < count; ++position) {
    const PostMenuItem& item = items[position];
    if (!IsListed(item)) continue;
    // A separator is a blank row between the others, passed over like a disabled one.
    const bool separator = item.string_id == PostMenuItem::kSeparatorId;
    const bool disabled = separator || item.kind == MenuItemKind::Disabled ||
                          item.string_id == PostMenuItem::kHiddenId;
    rows.push_back({separator ? u" " : engine::HiiText(strings, item.string_id),
                    WidgetStyleCode::Text, disabled});
    positions.push_back(position);
  }
  const auto row =
      RunPopupList(engine::HiiText(strings, title_id),
                   engine::HiiText(strings, static_cast<uint16_t>(help_id)), std::move(rows));
  if (!row) return EFI_UNSUPPORTED;
  *selection = positions[*row];
  return EFI_SUCCESS;
}

}  // namespace gui
