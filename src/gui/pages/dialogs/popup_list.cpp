#include "gui/pages/dialogs/popup_list.h"

#include <algorithm>
#include <span>

#include "engine/hii_strings.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/page_looks.h"
#include "strings/driver.h"
#include "uefi/format.h"

namespace gui {
namespace {

using platform::MenuItemKind;
using platform::PostMenuItem;

constexpr int kListHeight = theme::Grid(32);

/// A row drawn in the colour of disabled controls. A marker holds at most 255 characters.
std::u16string GreyedOut(std::u16string_view text) {
  constexpr size_t kMaxMarkedLength = 0xFF;
  text = text.substr(0, kMaxMarkedLength);
  return uefi::Format(u"[:C_%02X_%08X_%08X]%s", static_cast<uint8_t>(text.size()), theme::kDisabled,
                      Color{0}, text);
}

bool IsListed(const PostMenuItem& item) {
  return item.kind != MenuItemKind::Hidden && item.kind != MenuItemKind::ExitKey;
}

}  // namespace

std::optional<size_t> RunPopupList(const std::u16string& title, const std::u16string& subtitle,
                                   const std::vector<std::u16string>& items,
                                   const std::vector<std::u16string>& disabled) {
  if (items.empty() && disabled.empty()) {
    ShowGraphicalMessageBoxIds(str::ErrorTitle, str::NoValidFile);
    return std::nullopt;
  }
  const int list_top = subtitle.empty() ? 0 : Dialog::MeasureText(subtitle) + theme::Grid(1);
  Dialog popup(title, Dialog::kWidth, list_top + kListHeight);
  popup.root().data.offers_keypad = true;
  popup.Add(WidgetTypeCode::TextLabel, look::kHint, {0, 0, Dialog::kWidth, list_top})
      .SetText(subtitle);

  std::vector<std::u16string> rows = items;
  for (const std::u16string& text : disabled) rows.push_back(GreyedOut(text));
  std::optional<size_t> choice;
  PageNode& list =
      popup.AddList(Rect::FromSize(0, list_top, Dialog::kWidth, kListHeight), std::move(rows));
  list.data.on_activate = [&](const WidgetValue& row) {
    if (row.Number() >= items.size()) return;
    choice = row.Number();
    popup.Closer()();
  };
  // Only a row makes a choice; both buttons leave without one.
  popup.AddButtons({{str::Ok}, {str::Cancel}});
  popup.Run();
  return choice;
}

EFI_STATUS ShowGraphicalPostMenu(EFI_HII_HANDLE strings, uint16_t title_id, uint32_t help_id,
                                 PostMenuItem* items, uint16_t count, uint16_t* selection) {
  if (!items || !selection) return EFI_INVALID_PARAMETER;
  if (!strings) strings = engine::kOwnStrings;

  std::vector<std::u16string> texts;
  std::vector<uint16_t> positions;
  for (uint16_t position = 0; position < count; ++position) {
    PostMenuItem& item = items[position];
    if (IsListed(item) && item.string_id == PostMenuItem::kHiddenId)
      item.kind = MenuItemKind::Hidden;
    if (!IsListed(item)) continue;
    texts.push_back(engine::HiiText(strings, item.string_id));
    positions.push_back(position);
  }
  const auto row = RunPopupList(engine::HiiText(strings, title_id),
                                engine::HiiText(strings, static_cast<uint16_t>(help_id)), texts);
  if (!row) return EFI_UNSUPPORTED;
  *selection = positions[*row];
  return EFI_SUCCESS;
}

}  // namespace gui
