#include "gui/pages/dialogs/popup_list.h"

#include <algorithm>

#include "engine/dialog_strings.h"
#include "engine/for_each_control.h"
#include "engine/hii_strings.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/show_page.h"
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

struct PopupList {
  /// The rows of the list that runs now.
  std::vector<OptionRow> rows;
  /// What the list stands for at each rebuild.
  std::optional<PageNodeData> record;
  /// The title and the subtitle, as the driver's own strings.
  engine::DialogStrings texts;
  Ref<PageNode> page;
  PageNode* title = nullptr;
  PageNode* subtitle = nullptr;
  PageNode* list = nullptr;
  bool released_at_exit = false;
};

PopupList popup;

/// A control of the engine lives only as long as its form set; one that a page lent the record
/// may have gone with a form set that its driver took back since.
bool IsLive(const PageNodeData& record) {
  if (!record.control || record.control.use_count() > 0) return true;
  bool found = false;
  engine::ForEachControl([&](const engine::ControlInfo& control) {
    found = found || &control == record.control.get();
  });
  return found;
}

void Close() {
  ClearPopupListState();
  if (popup.page) ClosePage(*popup.page);
}

}  // namespace

PageNode& BuildPopupListPage() {
  if (!std::exchange(popup.released_at_exit, true)) AtSetupExit([] { popup = {}; });
  const uint16_t title = popup.texts.title() ? popup.texts.title() : str::SelectFileSystem;
  const uint16_t subtitle = popup.texts.text() ? popup.texts.text() : str::Blank;
  const std::u16string subtitle_text = engine::OwnText(subtitle);
  const bool has_subtitle = subtitle_text.find_first_not_of(u' ') != std::u16string::npos;
  const int list_top = has_subtitle ? Dialog::MeasureText(subtitle_text) + theme::Grid(1) : 0;

  Dialog dialog(engine::OwnText(title), Dialog::kWidth, list_top + kListHeight);
  dialog.root().data.offers_keypad = true;
  popup.page = &dialog.root();
  popup.title = dialog.title();
  popup.subtitle =
      &dialog.Add(WidgetTypeCode::TextLabel, look::kHint, {0, 0, Dialog::kWidth, list_top});
  popup.list = &dialog.AddList(Rect::FromSize(0, list_top, Dialog::kWidth, kListHeight),
                               std::vector<OptionRow>());
  // The rows are asked for at each refresh, and are those of the list that runs then.
  popup.list->SetFormat(WidgetFormatCode::Options, [] { return OptionList{popup.rows}; });
  // The list hands its row to the loop of RunPopupList, which then closes the dialog.
  popup.list->data.on_activate = [](const WidgetValue&) {};
  // Only a row makes a choice; both buttons leave without one.
  dialog.AddButtons({{.caption = str::Ok, .handler = OnPopupListOk, .keeps_open = true},
                     {.caption = str::Cancel, .handler = OnPopupListCancel, .keeps_open = true}});
  if (popup.record && IsLive(*popup.record)) {
    FillPopupListControl(*popup.list, *popup.record);
  } else {
    popup.record.reset();
  }
  return *popup.page;
}

PageNode* PopupListPage() { return popup.page.get(); }

PageNode* PopupListNode() { return popup.page ? popup.list : nullptr; }

void FillPopupListControl(PageNode& node, const PageNodeData& record) {
  // The list keeps its rows and its handlers, and shows the control's state.
  node.data.kind = ItemKindCode::ControlValue;
  node.data.control = record.control;
  node.SetState(record.state);
  for (const Ref<PageNode>& child : node.GetChildren()) FillPopupListControl(*child, record);
  popup.record = record;
}

void SetPopupListTexts(uint16_t title, uint16_t subtitle) {
  if (popup.title) popup.title->SetCaption(title);
  if (popup.subtitle) popup.subtitle->SetCaption(subtitle);
}

void ClearPopupListState() {
  popup.rows.clear();
  popup.record.reset();
  ModalChoice.made = false;
  ModalChoice.index = 0;
}

void OnPopupListOk() { Close(); }

void OnPopupListCancel() { Close(); }

std::optional<size_t> RunPopupList(const PopupMenu& menu) {
  if (std::ranges::all_of(menu.rows, &OptionRow::disabled)) {
    ClearPopupListState();
    ShowGraphicalMessageBoxIds(str::ErrorTitle, str::NoValidFile);
    return std::nullopt;
  }
  const auto [title, subtitle] = popup.texts.Put(engine::HiiText(menu.strings, menu.title),
                                                 engine::HiiText(menu.strings, menu.subtitle));
  popup.rows = menu.rows;
  const Ref<PageNode> page(&BuildPopupListPage());
  SetPopupListTexts(popup.texts.title(), popup.texts.text());
  // A package that refused a text may still hold that of an earlier list.
  if (popup.title && engine::OwnText(popup.texts.title()) != title) popup.title->SetText(title);
  if (engine::OwnText(popup.texts.text()) != subtitle) popup.subtitle->SetText(subtitle);

  const ModalListChoice outer = std::exchange(ModalChoice, {.running = true});
  RunModalPage(*page, nullptr, [] { return ModalChoice.made; });
  const ModalListChoice choice = std::exchange(ModalChoice, outer);
  // The control that the list stood for was asked about once; a later list is another matter.
  popup.record.reset();
  popup.rows.clear();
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
      RunPopupList({strings, title_id, static_cast<uint16_t>(help_id), std::move(rows)});
  if (!row) return EFI_UNSUPPORTED;
  *selection = positions[*row];
  return EFI_SUCCESS;
}

}  // namespace gui
