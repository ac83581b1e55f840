#include <algorithm>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "engine/dialog_strings.h"
#include "engine/hii_strings.h"
#include "engine/hooks.h"
#include "strings/driver.h"
#include "tui/dialogs.h"
#include "tui/key_map.h"
#include "tui/message_box.h"
#include "uefi/event.h"
#include "uefi/result.h"

namespace tui {
namespace {

using platform::MessageBoxType;
using platform::PostHotKey;
using platform::ProgressAction;

using engine::DialogStrings;

constinit DialogStrings message_box_strings;
constinit DialogStrings keys_box_strings;
constinit DialogStrings info_box_strings;
/// The progress box writes over two strings of its own.
constinit DialogStrings progress_box_strings{str::ProgressBoxTitle, str::ProgressBoxText};

/// There is one info box at a time, and only the timer of the latest call may end it.
constinit TuiMsgBox* info_box = nullptr;
constinit EFI_EVENT info_box_timer = nullptr;

std::u16string_view TextOrEmpty(const char16_t* text) { return text ? text : u""; }

/// Refuses a box that could not be answered or that has more lines than the screen.
uefi::Result<std::unique_ptr<TuiMsgBox>> OpenBox(TuiMsgBox::Content content) {
  if (KindOf(content.type) == MessageBoxType::Choices && content.choices.empty()) {
    return uefi::Error{EFI_INVALID_PARAMETER};
  }
  std::unique_ptr<TuiMsgBox> box(new (std::nothrow) TuiMsgBox(std::move(content)));
  if (!box) return uefi::Error{EFI_OUT_OF_RESOURCES};
  if (!box->FitsScreen()) return uefi::Error{EFI_INVALID_PARAMETER};
  box->Open();
  return box;
}

void Show(TuiMsgBox& box) {
  box.Draw();
  FlushScreenBuffer();
}

/// One pass of the modal loop. Gives the event that the box was handed, which stays pending until
/// the next pass; null when none came.
const TuiInputEvent* RunOnce(TuiMsgBox& box, TuiAction& action) {
  if (action.HasPendingEvent()) action.ClearAction();
  Show(box);
  if (EFI_ERROR(action.GetAction())) return nullptr;
  box.HandleAction(action.event());
  FlushScreenBuffer();
  return &action.event();
}

uefi::Result<uint8_t> Ask(TuiMsgBox::Content content) {
  auto box = OpenBox(std::move(content));
  if (!box) return uefi::Error{box.status()};
  TuiAction action;
  while (!(*box)->answer()) RunOnce(**box, action);
  return *(*box)->answer();
}

void CloseInfoBox() {
  info_box_timer = nullptr;
  delete std::exchange(info_box, nullptr);
}

void OnInfoBoxTimer(EFI_EVENT timer, void*) {
  if (timer == info_box_timer) CloseInfoBox();
  gBS->CloseEvent(timer);
}

EFI_STATUS StartInfoBoxTimer(size_t seconds) {
  EFI_STATUS status = gBS->CreateEvent(EVT_TIMER | EVT_NOTIFY_SIGNAL, TPL_CALLBACK, OnInfoBoxTimer,
                                       nullptr, &info_box_timer);
  if (EFI_ERROR(status)) return status;
  status = gBS->SetTimer(info_box_timer, TimerRelative, uefi::Seconds(seconds).ticks);
  if (EFI_ERROR(status)) gBS->CloseEvent(std::exchange(info_box_timer, nullptr));
  return status;
}

EFI_STATUS UpdateProgressBox(TuiMsgBox& box, const char16_t* text, size_t percentage,
                             PostHotKey* key) {
  box.SetPercentage(percentage);
  // A new text goes over the box's own, so that a long run of updates does not fill the package.
  if (text) box.SetText(progress_box_strings.PutText(text));
  Show(box);
  const auto pressed = ReadKeyWithTimeout();
  if (pressed && key) *key = ToHotKey(*pressed);
  return EFI_SUCCESS;
}

}  // namespace

uint8_t ShowMessageBox(std::u16string_view title, std::u16string_view text, MessageBoxType type) {
  return Ask({.title = title, .text = text, .type = type}).value_or(platform::kAnswerNone);
}

EFI_STATUS ShowPostMessageBox(const char16_t* title, const char16_t* text, MessageBoxType type,
                              uint8_t* answer) {
  const auto [shown_title, shown_text] =
      message_box_strings.Put(TextOrEmpty(title), TextOrEmpty(text));
  const auto result = Ask({.title = shown_title, .text = shown_text, .type = type});
  if (answer) *answer = result.value_or(platform::kAnswerNone);
  return result.status();
}

EFI_STATUS ShowMessageBoxWithKeys(const char16_t* title, const char16_t* text,
                                  const char16_t* legend, uint32_t flags, MessageBoxType type,
                                  const uint16_t* choice_ids, uint16_t choice_count,
                                  const PostHotKey* hot_keys, uint16_t hot_key_count,
                                  uint8_t* answer, PostHotKey* key) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (!title || !text || (choice_count && !choice_ids) || (hot_key_count && !hot_keys)) {
    return EFI_INVALID_PARAMETER;
  }
  const MessageBoxType kind = KindOf(type);
  if (kind == MessageBoxType::Choices && choice_count > TuiMsgBox::kMaxChoices) {
    return EFI_UNSUPPORTED;
  }

  const auto [shown_title, shown_text] = keys_box_strings.Put(title, text);
  TuiMsgBox::Content content{
      .title = shown_title,
      .text = shown_text,
      .legend = TextOrEmpty(legend),
      .type = type,
      .style = static_cast<platform::MessageBoxStyle>(flags & ~platform::kMessageBoxClearsScreen),
  };
  for (uint16_t id : std::span(choice_ids, choice_count)) {
    content.choices.push_back(engine::OwnText(id));
  }
  auto opened = OpenBox(std::move(content));
  if (!opened) return opened.status();
  TuiMsgBox& box = **opened;
  if (flags & platform::kMessageBoxClearsScreen) ClearTextScreen();

  for (TuiAction action; !box.answer();) {
    const TuiInputEvent* event = RunOnce(box, action);
    if (!event || !event->IsKey()) continue;
    // These end the box without an answer, which the caller has given a value of its own.
    if (hot_key_count == 0 && kind == MessageBoxType::NoButtons) return EFI_SUCCESS;
    for (const PostHotKey& hot_key : std::span(hot_keys, hot_key_count)) {
      if (!MatchHotKey(event->key, hot_key)) continue;
      if (key) *key = hot_key;
      return EFI_SUCCESS;
    }
  }
  if (answer) *answer = *box.answer();
  return EFI_SUCCESS;
}

EFI_STATUS ShowInfoBox(const char16_t* title, const char16_t* text, size_t seconds,
                       EFI_EVENT* timer) {
  CloseInfoBox();
  const auto [shown_title, shown_text] =
      info_box_strings.Put(TextOrEmpty(title), TextOrEmpty(text));
  auto box = OpenBox({.title = shown_title, .text = shown_text});
  if (!box) return box.status();
  Show(**box);
  if (seconds == 0) {
    (*box)->ForgetSavedScreen();
    return EFI_SUCCESS;
  }
  info_box = box->release();
  const EFI_STATUS status = StartInfoBoxTimer(seconds);
  if (timer) *timer = info_box_timer;
  return status;
}

EFI_STATUS ShowProgressBox(ProgressAction action, const char16_t* title, const char16_t* text,
                           const char16_t* legend, size_t percentage, void** box, PostHotKey* key) {
  switch (action) {
    case ProgressAction::Open: {
      if (!box) return EFI_INVALID_PARAMETER;
      const auto [shown_title, shown_text] =
          progress_box_strings.Put(TextOrEmpty(title), TextOrEmpty(text));
      auto opened = OpenBox({.title = shown_title,
                             .text = shown_text,
                             .legend = TextOrEmpty(legend),
                             .type = MessageBoxType::Progress});
      if (!opened) return opened.status();
      Show(**opened);
      *box = opened->release();
      return EFI_SUCCESS;
    }
    case ProgressAction::Update:
      if (!box || !*box) return EFI_UNSUPPORTED;
      return UpdateProgressBox(*static_cast<TuiMsgBox*>(*box), text, percentage, key);
    case ProgressAction::Close:
      if (box) delete static_cast<TuiMsgBox*>(std::exchange(*box, nullptr));
      return EFI_SUCCESS;
  }
  return EFI_SUCCESS;
}

}  // namespace tui
