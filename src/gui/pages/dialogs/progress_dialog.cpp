#include "gui/pages/dialogs/progress_dialog.h"

#include <algorithm>

#include "engine/dialog_strings.h"
#include "engine/hii_strings.h"
#include "gui/core/input_manager.h"
#include "gui/core/screen.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tree/node_widgets.h"
#include "gui/pages/tree/show_page.h"
#include "platform/pointer_device.h"
#include "strings/driver.h"
#include "uefi/format.h"
#include "uefi/handle.h"
#include "uefi/scope.h"

namespace gui {
namespace {

using platform::PointerDeviceProtocol;
using platform::ProgressAction;

constexpr size_t kComplete = 100;
constexpr size_t kMostDots = 3;
constexpr int kTextHeight = theme::Grid(8);
constexpr int kLabelHeight = theme::Grid(3);
constexpr int kBarHeight = theme::Grid(1);

struct Progress {
  WeakRef<PageNode> root;
  std::u16string title;
  PageNode* heading = nullptr;
  PageNode* text = nullptr;
  PageNode* label = nullptr;
  PageNode* bar = nullptr;
  size_t dots = 0;
};

Progress progress;

/// The texts are shown from the driver's own strings: the title and the text from the progress
/// box's two, and the percentage from one that each update writes over.
constinit engine::DialogStrings progress_texts{str::ProgressBoxTitle, str::ProgressBoxText};
constinit engine::DialogStrings percentage_text;

void ShowPointer(bool shown) {
  if (CView* pointer = CScreen::Instance().pointer_overlay) pointer->SetVisible(shown);
  if (auto* device = uefi::Locate<PointerDeviceProtocol>()) {
    device->SetPolling(
        device, shown ? PointerDeviceProtocol::kPollingOn : PointerDeviceProtocol::kPollingOff);
  }
}

void BuildProgressPage(const std::u16string& title) {
  if (progress.root) ClosePage(*progress.root);
  constexpr int kBarTop = kTextHeight + kLabelHeight;
  Dialog dialog(title, Dialog::kWidth, kBarTop + kBarHeight, /*has_buttons=*/false);
  dialog.root().data.on_cancel = nullptr;
  progress = {
      .root = &dialog.root(),
      .title = title,
      .heading = dialog.title(),
      .text = &dialog.AddText({}, 0, kTextHeight),
      .label = &dialog.Add(WidgetTypeCode::TextLabel, look::kHint,
                           Rect::FromSize(0, kTextHeight, Dialog::kWidth, kLabelHeight)),
      .bar = &dialog.Add(WidgetTypeCode::Slider, look::kSlider,
                         Rect::FromSize(0, kBarTop, Dialog::kWidth, kBarHeight)),
  };
  dialog.Show();
}

std::u16string PercentageText(size_t percentage) {
  std::u16string text =
      uefi::Format(engine::OwnText(str::ProgressPercentage), std::min(percentage, kComplete - 1));
  if (percentage >= kComplete) text.append(progress.dots++ % (kMostDots + 1), u'.');
  return percentage_text.PutText(text);
}

}  // namespace

void ShowProgressDialog(ProgressAction action, const std::u16string& given_title,
                        const std::u16string& given_text, size_t percentage) {
  if (action == ProgressAction::Close) {
    ShowPointer(true);
    if (progress.root) ClosePage(*progress.root);
    return RedrawNow();
  }
  if (action != ProgressAction::Open && action != ProgressAction::Update) return;

  if (action == ProgressAction::Open) ShowPointer(false);
  const auto [title, text] = progress_texts.Put(given_title, given_text);
  if (action == ProgressAction::Open || !progress.root || title != progress.title)
    BuildProgressPage(title);
  progress.text->SetText(text);
  progress.label->SetText(action == ProgressAction::Update ? PercentageText(percentage) : u"");
  progress.bar->ShowValue(WidgetStyleCode::Int64, [percentage] {
    return WidgetValue::FromNumber(std::min(percentage, kComplete));
  });
  progress.bar->data.value_limit = kComplete;
  ShowPage(*progress.root);

  const uefi::ScopedValue modal(ModalDialogRunning, true);
  const uefi::ScopedValue single_pass(ModalSinglePass, true);
  CInputManager::Instance().ForgetLeftButton();
  CInputManager::Instance().RunModalLoop();
}

void SetProgressTexts(const platform::MessageSpec& message, uint16_t percentage) {
  if (!progress.root) return;
  progress.title = engine::HiiText(message.handle(), message.title);
  if (progress.heading) progress.heading->SetText(progress.title);
  progress.text->SetText(engine::HiiText(message.handle(), message.text));
  progress.label->SetText(percentage ? engine::OwnText(percentage) : std::u16string());
  FlushNodeUpdates(*progress.root);
}

EFI_STATUS GraphicalPostProgressBox(ProgressAction action, const char16_t* title,
                                    const char16_t* text, const char16_t*, size_t percentage,
                                    void** box, platform::PostHotKey*) {
  if (!gST->ConOut) return EFI_NOT_READY;
  if (action == ProgressAction::Update && !box) return EFI_UNSUPPORTED;
  ShowProgressDialog(action, title ? title : u"", text ? text : u"", percentage);
  return EFI_SUCCESS;
}

}  // namespace gui
