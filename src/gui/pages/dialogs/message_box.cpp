#include "gui/pages/dialogs/message_box.h"

#include <algorithm>
#include <utility>

#include "engine/dialog_strings.h"
#include "engine/hii_strings.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/tools.h"
#include "strings/driver.h"

namespace gui {
namespace {

constexpr int kLeastTextHeight = 40;
constexpr int kGreatestTextHeight = 560;
/// The other bits of a type align the text of a text-mode box.
constexpr uint8_t kButtonsMask = 0x0F;

/// What the buttons of the box that runs now answer. Esc leaves it at "Cancel".
uint8_t post_message_box_answer = platform::kAnswerCancel;
/// The texts that callers hand in are shown from the driver's own strings, each call writing over
/// those of the one before.
constinit engine::DialogStrings given_text;
constinit engine::DialogStrings post_box_texts;

Dialog BuildMessageBoxPage(const std::u16string& title, const std::u16string& text) {
  const int height = std::clamp(Dialog::MeasureText(text), kLeastTextHeight, kGreatestTextHeight);
  Dialog box(title, Dialog::kWidth, height);
  box.AddText(text, 0, height);
  box.root().data.offers_keypad = true;
  return box;
}

std::u16string TitleOf(const platform::MessageSpec& message) {
  return engine::HiiText(message.handle(), message.title);
}

std::u16string TextOf(const platform::MessageSpec& message) {
  return engine::HiiText(message.handle(), message.text);
}

}  // namespace

void ShowConfirmation(const platform::MessageSpec& message, std::function<void()> on_ok,
                      std::function<void()> on_cancel) {
  Dialog box = BuildMessageBoxPage(TitleOf(message), TextOf(message));
  box.AddButtons({{str::Ok, std::move(on_ok)}, {str::Cancel, std::move(on_cancel)}});
  box.Show();
}

void AnswerPostMessageBox(uint8_t answer) { post_message_box_answer = answer; }

uint8_t ShowGraphicalMessageBox(const std::u16string& title, const std::u16string& text,
                                MessageBoxType type) {
  using tools::DialogActionId;
  const auto agree = [] { tools::OnDialogAction(DialogActionId::PostMessageBox); };
  const auto refuse = [] { tools::OnDialogCancel(DialogActionId::PostMessageBox); };
  Dialog box = BuildMessageBoxPage(title, text);
  switch (static_cast<MessageBoxType>(static_cast<uint8_t>(type) & kButtonsMask)) {
    case MessageBoxType::Ok: box.AddButtons({{str::Ok, agree}}); break;
    case MessageBoxType::YesNo: box.AddButtons({{str::Yes, agree}, {str::No, refuse}}); break;
    default: box.AddButtons({{str::Ok, agree}, {str::Cancel, refuse}});
  }
  // A box that another one's loop shows keeps the answer of the outer box as it was.
  const uint8_t outer = std::exchange(post_message_box_answer, platform::kAnswerCancel);
  box.Run();
  return std::exchange(post_message_box_answer, outer);
}

uint8_t ShowGraphicalMessageBox(const platform::MessageSpec& message, MessageBoxType type) {
  return ShowGraphicalMessageBox(TitleOf(message), TextOf(message), type);
}

uint8_t ShowGraphicalMessageBoxIds(uint16_t title, uint16_t text, MessageBoxType type) {
  return ShowGraphicalMessageBox(engine::OwnText(title), engine::OwnText(text), type);
}

uint8_t ShowGraphicalMessageBoxIdText(uint16_t title, const std::u16string& text,
                                      MessageBoxType type) {
  return ShowGraphicalMessageBox(engine::OwnText(title), given_text.PutText(text), type);
}

EFI_STATUS ShowGraphicalPostMessageBox(const char16_t* title, const char16_t* text,
                                       MessageBoxType type, uint8_t* answer) {
  const auto [shown_title, shown_text] = post_box_texts.Put(title ? title : u"", text ? text : u"");
  const uint8_t given = ShowGraphicalMessageBox(shown_title, shown_text, type);
  if (answer) *answer = given;
  return EFI_SUCCESS;
}

}  // namespace gui
