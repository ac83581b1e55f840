#include "gui/pages/dialogs/notice_dialog.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/dialog_strings.h"
#include "engine/front_end.h"
#include "engine/hii_strings.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/page_looks.h"
#include "strings/driver.h"

namespace gui {
namespace {

/// The title and the message are shown from strings of the driver's own, which each call writes
/// over. They are not the dialog's built-in "Edit Box" and its prompt, which a call without
/// strings of its own shows as they are.
constinit engine::DialogStrings notice_texts;

/// The dialog that runs now, if one does.
struct RunningNotice {
  PageNode* field = nullptr;
  std::function<void()> close;
};
RunningNotice notice;

}  // namespace

std::optional<std::u16string> ShowNoticeDialog(const std::u16string& given_title,
                                               const std::u16string& given_message,
                                               const std::u16string& initial, size_t max_length) {
  const auto [title, message] = notice_texts.Put(given_title, given_message);
  const int field_top = Dialog::MeasureText(message) + theme::Grid(2);
  Dialog dialog(title, Dialog::kWidth, field_top + theme::kControlHeight);
  dialog.AddText(message, 0, field_top);

  std::optional<std::u16string> entered;
  PageNode& field = dialog.Add(WidgetTypeCode::EditBox, look::kEditBox,
                               Rect::FromSize(0, field_top, Dialog::kWidth, theme::kControlHeight));
  field.SetText(initial).SetFormat(WidgetFormatCode::TextLength, [=] {
    return TextLengthRecord{0, static_cast<uint16_t>(std::min<size_t>(max_length, UINT16_MAX))};
  });
  field.data.on_activate = [&](const WidgetValue& text) {
    entered = text.Text();
    OnNoticeClose();
  };
  dialog.AddButtons({{.caption = str::Ok, .handler = OnNoticeOk, .keeps_open = true},
                     {.caption = str::Cancel, .handler = OnNoticeClose, .keeps_open = true}});
  // A dialog that opens over this one has its own buttons until it closes.
  const RunningNotice outer = std::exchange(notice, {&field, dialog.Closer()});
  dialog.Run();
  notice = outer;
  return entered;
}

void OnNoticeOk() {
  if (notice.field && notice.field->view) notice.field->view->KeyEvent(ActionCode::Enter);
}

void OnNoticeClose() {
  if (notice.close) notice.close();
}

}  // namespace gui

void engine::front_end::ShowNoticeDialog(EFI_HII_HANDLE strings, uint16_t title, uint16_t message,
                                         char16_t* text, size_t max_length) {
  // The buffer holds `max_length` characters, and one of them is the terminating zero.
  if (!text || max_length == 0) return;
  const size_t longest = max_length - 1;
  const std::u16string initial(text, std::find(text, text + longest, u'\0'));
  const auto entered = gui::ShowNoticeDialog(
      strings ? HiiText(strings, title) : OwnText(str::NoticeTitle),
      strings ? HiiText(strings, message) : OwnText(str::NoticeText), initial, longest);
  if (entered) text[entered->copy(text, longest)] = u'\0';
}
