#include "gui/pages/dialogs/password_dialog.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "engine/ifr/accessors.h"
#include "engine/messages.h"
#include "engine/password_store.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/forms/password_question.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "post/security/typed_password.h"
#include "strings/driver.h"
#include "uefi/text.h"

namespace gui {
namespace {

using engine::Message;
using post::TypedPassword;
using theme::Grid;

constexpr int kWidth = Grid(52);
constexpr int kCaptionHeight = Grid(3);
constexpr int kFieldGap = Grid(2);
constexpr int kFieldPitch = kCaptionHeight + theme::kControlHeight + kFieldGap;

/// All that an edit box ever learns of a password.
constexpr char16_t kMask = u'*';

/// Lives as long as the dialog's nodes do, and wipes the texts when it goes.
struct Typing {
  std::shared_ptr<engine::ControlInfo> control;
  PageNode* root = nullptr;
  TypedPassword current;
  TypedPassword wanted;
  TypedPassword confirmation;
};

void PasswordDialogTyped(const engine::ControlInfo& control, TypedPassword& password,
                         ControlEvent& event) {
  const size_t length = password.text().size();
  const char16_t character = std::exchange(event.character, 0);
  if (event.key == ActionCode::Backspace) {
    if (length > 0) password.characters()[length - 1] = 0;
  } else if (character >= u' ' && character <= u'~' && length < TypedPassword::kCapacity) {
    password.characters()[length] =
        engine::IsPasswordStoreControl(control) ? uefi::ToUpperAscii(character) : character;
    event.character = kMask;
  }
}

void AddField(Dialog& dialog, int row, uint16_t caption, const std::shared_ptr<Typing>& typing,
              TypedPassword& password) {
  const int top = row * kFieldPitch;
  dialog.Add(WidgetTypeCode::TextLabel, look::kHint, Rect::FromSize(0, top, kWidth, kCaptionHeight))
      .SetCaption(caption);

  const auto longest = static_cast<uint16_t>(
      std::min<uint64_t>(engine::IfrGetMaximum(typing->control->opcode), TypedPassword::kCapacity));
  PageNode& field =
      dialog.Add(WidgetTypeCode::EditBox, look::kEditBox,
                 Rect::FromSize(0, top + kCaptionHeight, kWidth, theme::kControlHeight));
  field.SetFormat(WidgetFormatCode::TextLength, [longest] { return TextLengthRecord{0, longest}; });
  field.ShowValue(WidgetStyleCode::Password, [&password] {
    return WidgetValue::FromText(std::u16string(password.text().size(), kMask));
  });
  field.data.on_event = [typing, &password](ControlEvent& event) {
    if (event.code == ControlEventCode::Key) PasswordDialogTyped(*typing->control, password, event);
  };
}

void ClearPasswordFields(Typing& typing) {
  for (TypedPassword* password : {&typing.current, &typing.wanted, &typing.confirmation})
    password->Clear();
  RefreshAndFlush(*typing.root);
  FocusNode(*typing.root);
}

/// The dialog opened last, for as long as its page lives.
std::weak_ptr<Typing> open_dialog;

void ReturnToPage() {
  ShowCurrentPage();
  RefreshCurrentPage();
}

/// "Ok" leads back to the dialog, "Cancel" to the page beneath it.
void OfferRetry(uint16_t text) {
  tools::SetMessageBoxSpec({.title = str::ErrorTitle, .text = text},
                           tools::DialogActionId::PasswordRetry);
  tools::ShowMessageBox();
}

void OnPasswordOk(Typing& typing) {
  const PasswordCheck result =
      PasswordQuestion(*typing.control)
          .Change(typing.current.text(), typing.wanted.text(), typing.confirmation.text());
  ClearPasswordFields(typing);
  switch (result) {
    case PasswordCheck::Accepted: return ReturnToPage();
    case PasswordCheck::Invalid: return OfferRetry(str::InvalidPassword);
    case PasswordCheck::WrongCurrentPassword: return OfferRetry(str::AskRetryCurrentPassword);
    case PasswordCheck::ClearRequested:
      tools::SetMessageBoxSpec(engine::GetMessageSpec(Message::ClearOldPassword),
                               tools::DialogActionId::ClearOldPassword);
      return tools::ShowMessageBox();
  }
}

}  // namespace

void ShowPasswordDialog(std::shared_ptr<engine::ControlInfo> control) {
  const bool installed = PasswordQuestion(*control).IsInstalled();
  Dialog dialog(engine::OwnText(str::EnterPassword), kWidth,
                (installed ? 3 : 2) * kFieldPitch - kFieldGap);
  const auto typing = std::make_shared<Typing>();
  typing->control = std::move(control);
  typing->root = &dialog.root();
  typing->root->data.offers_keypad = true;
  open_dialog = typing;

  int row = 0;
  if (installed) AddField(dialog, row++, str::EnterCurrentPassword, typing, typing->current);
  AddField(dialog, row++, str::CreateNewPassword, typing, typing->wanted);
  AddField(dialog, row++, str::ConfirmNewPassword, typing, typing->confirmation);
  dialog.AddButtons(
      {{.caption = str::Ok, .handler = [typing] { OnPasswordOk(*typing); }, .keeps_open = true},
       {str::Cancel}});
  dialog.Show();
}

void ClearOldPassword() {
  const std::shared_ptr<Typing> typing = open_dialog.lock();
  if (!typing) return;
  PasswordQuestion(*typing->control).Store({}) ? ReturnToPage() : OfferRetry(str::InvalidPassword);
}

void ReturnToPasswordDialog() {
  const std::shared_ptr<Typing> typing = open_dialog.lock();
  if (!typing) return ShowCurrentPage();
  ShowPage(*typing->root);
  ClearPasswordFields(*typing);
}

}  // namespace gui
