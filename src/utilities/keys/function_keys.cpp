// The function keys, and the built-in actions that a form's items can name.

#include "engine/front_end.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "platform/built_in_action.h"
#include "strings/driver.h"
#include "tui/key_map.h"
#include "uefi/protocol/simple_text_input.h"
#include "utilities/capture/screen_capture.h"
#include "utilities/changes/change_dialogs.h"
#include "utilities/keys/confirmations.h"
#include "utilities/popups/quick_popups.h"

namespace utilities {
namespace {

using platform::BuiltInAction;

bool IsShown(const gui::PageNode* page) { return page && page == gui::ShownPage(); }

bool IsFrameOrDashboardShown() {
  return IsShown(gui::AdvancedFrame()) || IsShown(gui::Dashboard());
}

void OnPreviousValuesKey() {
  if (IsShown(gui::AdvancedFrame())) ConfirmLoadPreviousValues();
}

void OnOptimizedDefaultsKey() {
  if (IsFrameOrDashboardShown()) ConfirmLoadOptimizedDefaults();
}

void OnFanKey() {
  if (IsFrameOrDashboardShown()) gui::OpenFanPage();
}

void OnSaveExitKey() {
  if (IsFrameOrDashboardShown()) ShowSaveResetDialog();
}

void OnEscapeKey() {
  IsShown(gui::AdvancedFrame()) ? ConfirmLeaveForFrontPage() : gui::ShowCurrentPage();
}

void EmptyVirtual() {}

struct KeyRow {
  uint16_t scan_code;
  void (*handler)();
};

constexpr KeyRow GuiKeyTable[] = {
    {SCAN_F3, gui::tools::OnKeepsyKey},
    {SCAN_F4, OnLedKey},
    {SCAN_F7, gui::OnModeSwitchKey},
    {SCAN_F8, OnBootMenuKey},
    {SCAN_F9, gui::tools::OpenSearchPage},
    {SCAN_F12, OnScreenCaptureKey},
    {SCAN_F6, OnFanKey},
    {SCAN_F10, OnSaveExitKey},
    {SCAN_F2, OnPreviousValuesKey},
    {SCAN_F5, OnOptimizedDefaultsKey},
    {SCAN_F1, gui::tools::OnHelpKey},
    {SCAN_ESC, OnEscapeKey},
    {SCAN_F11, EmptyVirtual},
};

struct ActionRow {
  BuiltInAction action;
  void (*handler)();
};

constexpr ActionRow GuiActionTable[] = {
    {BuiltInAction::UpdateBios, [] { gui::tools::EnterQivFlash(); }},
    {BuiltInAction::SaveAndExit, engine::front_end::ConfirmSaveAndExit},
    {BuiltInAction::ExitWithoutSaving, engine::front_end::ConfirmExitWithoutSaving},
    {BuiltInAction::SaveAndReset, ShowSaveResetDialog},
    {BuiltInAction::ResetWithoutSaving, engine::front_end::ConfirmResetWithoutSaving},
    {BuiltInAction::SaveChanges, ConfirmSaveChanges},
    {BuiltInAction::LoadPreviousValues, ConfirmLoadPreviousValues},
    {BuiltInAction::LoadOptimizedDefaults, ConfirmLoadOptimizedDefaults},
    {BuiltInAction::SaveUserDefaults, ConfirmSaveUserDefaults},
    {BuiltInAction::RestoreUserDefaults, ConfirmRestoreUserDefaults},
};

}  // namespace
}  // namespace utilities

void gui::tools::DispatchFunctionKey(const platform::KeyRecord& key) {
  if (key.UnicodeChar != 0 || !tui::MatchShiftState(key.KeyShiftState, 0)) return;
  for (const auto& [scan_code, handler] : utilities::GuiKeyTable) {
    if (scan_code == key.ScanCode) return handler();
  }
}

void gui::tools::RunGuiAction(uint16_t key) {
  for (const auto& [action, handler] : utilities::GuiActionTable) {
    if (static_cast<uint16_t>(action) == key) return handler();
  }
}

void gui::tools::OnHelpKey() {
  if (!utilities::IsShown(AdvancedFrame())) return;
  utilities::SetMessageBoxSpec({.title = str::KeyListTitle, .text = str::KeyList},
                               utilities::DialogActionId::Information);
  utilities::ShowMessageBox();
}
