/*
 * Runs the graphical setup from entry to exit: it picks the screen mode, opens the desktop, builds
 * the model and the pages, and handles input until the event loop is stopped. EnterGraphicalSetup
 * leads through RunGraphicalSetup and RunOnDesktop to BuildGraphicalSetup, which serves a
 * boot-menu request first and then opens either the update page or, through StartGraphicalSetup,
 * the setup pages. The steps share `entry`, whose status decides whether the event loop starts and
 * what the caller gets back. Pages are released before the desktop closes.
 */
#include "gui/pages/graphical_setup.h"

#include <algorithm>
#include <utility>

#include "engine/defaults.h"
#include "engine/driver/callbacks.h"
#include "engine/engine_state.h"
#include "engine/front_end.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/parser/form_sets.h"
#include "engine/parser/root_pages.h"
#include "engine/post_context.h"
#include "engine/setup_data.h"
#include "engine/setup_run.h"
#include "engine/support_routines.h"
#include "engine/variable_cache.h"
#include "gui/core/desktop.h"
#include "gui/core/image_cache.h"
#include "gui/core/input_manager.h"
#include "gui/core/mouse_pointer.h"
#include "gui/core/pointer_device_source.h"
#include "gui/core/screen.h"
#include "gui/core/text/font_table.h"
#include "gui/core/tooltip.h"
#include "gui/pages/board/board_info.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/dialogs/boot_menu.h"
#include "gui/pages/dialogs/message_box.h"
#include "gui/pages/dialogs/popup_list.h"
#include "gui/pages/dialogs/progress_dialog.h"
#include "gui/pages/forms/form_ids.h"
#include "gui/pages/forms/form_pages.h"
#include "gui/pages/frame/advanced_frame.h"
#include "gui/pages/front_page/front_page.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "gui/widgets/controls/page_services.h"
#include "gui/widgets/theme.h"
#include "platform/boot_flow.h"
#include "platform/hardware.h"
#include "platform/image_resource.h"
#include "platform/post_signals.h"
#include "platform/setup_variable.h"
#include "post/flow/boot_flow.h"
#include "post/flow/hot_keys.h"
#include "post/security/passwords.h"
#include "tui/version_strings.h"
#include "uefi/byte_reader.h"
#include "uefi/handle.h"
#include "uefi/hob.h"
#include "uefi/pool.h"
#include "uefi/scope.h"
#include "uefi/status_code.h"
#include "uefi/text.h"

namespace gui {
namespace {

using engine::post_context;
using platform::PostState;

/// What one entry into setup keeps.
struct Entry {
  // Set once the form sets are parsed, even if a later step of loading fails. It keeps
  // StartGraphicalSetup from building twice and tells RunGraphicalSetup that there is a run to
  // end.
  bool setup_data_parsed = false;
  EFI_STATUS status = EFI_SUCCESS;
  /// A plain dark page, shown while the pages are being built.
  PageNode* backdrop = nullptr;
};

Entry entry;
// A first character of NUL means that no language has been noted yet. RunGraphicalSetup does not
// clear it along with `entry`.
engine::LanguageCode UiLanguageSnapshot{};

/// Makes the screen black, as setting a mode does, without the cost of setting it again.
void ClearScreen(EFI_GRAPHICS_OUTPUT_PROTOCOL& display) {
  EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
  const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *display.Mode->Info;
  display.Blt(&display, &black, EfiBltVideoFill, 0, 0, 0, 0, mode.HorizontalResolution,
              mode.VerticalResolution, 0);
}

/// Takes the first mode that is 1024 pixels wide, whatever its height.
void SelectSetupGraphicsMode() {
  auto* display = uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  for (uint32_t mode = 0; display && mode < display->Mode->MaxMode; ++mode) {
    uefi::PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> info;
    size_t size = 0;
    if (EFI_ERROR(display->QueryMode(display, mode, &size, info.out()))) return;
    if (info->HorizontalResolution != kDesignWidth) continue;
    if (display->Mode->Mode == mode) return ClearScreen(*display);
    display->SetMode(display, mode);
    return;
  }
}

/// While it exists, the POST manager's popups are graphical dialogs.
class GraphicalPostServices {
 public:
  GraphicalPostServices() : services_(uefi::Locate<platform::PostManagerProtocol>()) {
    if (!services_) return;
    // The table is changed in place, so the old entries are copied before the first is replaced.
    originals_ = *services_;
    services_->PostMessageBox = ShowGraphicalPostMessageBox;
    services_->PostShowMenu = ShowGraphicalPostMenu;
    services_->PostProgressBox = GraphicalPostProgressBox;
    services_->PostInitProgressBar = [](size_t, size_t, size_t, size_t, size_t) {
      return EFI_SUCCESS;
    };
    services_->PostAdvanceProgressBar = [] { return EFI_SUCCESS; };
  }
  GraphicalPostServices(const GraphicalPostServices&) = delete;
  GraphicalPostServices& operator=(const GraphicalPostServices&) = delete;

  ~GraphicalPostServices() {
    if (!services_) return;
    // Only the five replaced entries go back; writing the whole copy would undo changes made to
    // other entries meanwhile.
    services_->PostMessageBox = originals_.PostMessageBox;
    services_->PostShowMenu = originals_.PostShowMenu;
    services_->PostProgressBox = originals_.PostProgressBox;
    services_->PostInitProgressBar = originals_.PostInitProgressBar;
    services_->PostAdvanceProgressBar = originals_.PostAdvanceProgressBar;
  }

 private:
  platform::PostManagerProtocol* services_;
  platform::PostManagerProtocol originals_{};
};

EFI_STATUS LoadSetupModel() {
  RETURN_IF_ERROR(engine::ParseAllFormSets());
  entry.setup_data_parsed = true;
  engine::RunCallbackPass(engine::CallbackAction::FormOpen);
  {
    // Frees the snapshot on the early returns too. It has to last until the variable cache has
    // been built from it, and it stays for the Retrieve pass as well.
    const uefi::ScopeExit free_snapshot(engine::FreeVariableSnapshot);
    RETURN_IF_ERROR(engine::BuildDefaultsCaches());
    RETURN_IF_ERROR(engine::BuildVariableCacheFromSnapshot(&engine::StandardDefaults));
    engine::RunCallbackPass(engine::CallbackAction::Retrieve);
  }
  if (UiLanguageSnapshot[0] == '\0') TakeUiLanguageSnapshot();
  engine::InvokeHook(engine::HOOK_SETUP_DATA_READY, engine::ReparentFormsetPages);
  engine::InvokeHook(engine::HOOK_SETUP_DATA_READY_LATE);
  if (const auto reset_request = engine::FindVariableByStoreId())
    engine::WriteControlNumber(*reset_request, 0, uint16_t{0});
  return EFI_SUCCESS;
}

EFI_STATUS BuildSetupPages() {
  post_context.SetupRequested = false;
  // The password check in here comes before the model is loaded. An error in the model returns
  // before the pages below are made, and the caller keeps it in `entry.status`.
  PrepareGraphicalSetup();
  RETURN_IF_ERROR(LoadSetupModel());
  tools::TakeEntryValueSnapshot();
  InitBoardInfo();
  BuildQivLayout();
  BuildDashboard();
  BuildAdvancedFrame();
  tools::LoadKeepsys();
  return EFI_SUCCESS;
}

bool IsChosenByBootFlow(const engine::PageInfo& page) {
  const std::optional<post::StartPage>& chosen = post::SetupStartPage;
  if (!chosen || !IsShowablePage(page) || page.form_id != chosen->form_id) return false;
  // A form id alone is not enough, so the form set's class and subclass have to match as well.
  const engine::PageIdInfo& form_set = engine::PageIds()[page.page_id];
  return form_set.form_set_class == chosen->form_set_class && form_set.subclass == chosen->subclass;
}

/// The page that a boot-flow rule chose, else the main page, else the first that can be shown.
engine::PageInfo* FindStartPage() {
  for (engine::PageInfo& page : engine::Pages()) {
    if (IsChosenByBootFlow(page)) return &page;
  }
  if (engine::PageInfo* main = FindPageByFormId(form::kMain)) return main;
  const auto first = std::find_if(engine::Pages().begin(), engine::Pages().end(), IsShowablePage);
  return first != engine::Pages().end() ? &*first : nullptr;
}

bool StartsOnDashboard() {
  // While another driver has its forms shown, the board's store is not loaded, so its stored value
  // decides.
  const auto setup =
      engine::ActiveSendForm
          ? platform::ReadSetupVariable()
          : uefi::ReadAt<platform::SetupVariable>(engine::CachedVariable(engine::var::kSetup));
  return setup && setup->start_on_dashboard;
}

bool IsBootForUpdate() {
  const EFI_HOB_HANDOFF_INFO_TABLE* handoff = uefi::GetHobList();
  return handoff &&
         (handoff->BootMode == BOOT_ON_FLASH_UPDATE || handoff->BootMode == BOOT_IN_RECOVERY_MODE);
}

void BuildGraphicalSetup() {
  // Lives until the function returns, so popups stay graphical through the boot menu, the update
  // page and the event loop.
  const GraphicalPostServices graphical_services;
  page_services.show_error = [](uint16_t title, uint16_t text) {
    ShowGraphicalMessageBoxIds(title, text);
  };
  page_services.wants_password_text = [](const ActionData* data) {
    // The cast holds only while the ActionData passed here is the base of a PageNodeData.
    return static_cast<bool>(static_cast<const PageNodeData*>(data)->on_activate);
  };
  // Dialogs need something to lie on before there are pages.
  entry.backdrop = &KeepFullPage(Make<PageNode>(WidgetTypeCode::Page, look::kFullPage));
  SwitchToPage(*entry.backdrop);

  // A boot-menu request is served first. SetupRequested is cleared before the menu and set after
  // it, and once the menu returns the run goes on into setup.
  if (post_context.PostState == PostState::BootMenu) {
    post_context.SetupRequested = false;
    RunBootMenuFromSetup();
    post_context.SetupRequested = true;
  }
  post_context.PostState = PostState::InSetup;

  if (IsBootForUpdate()) {
    // The update page leads on to setup, so it asks for the same password.
    PrepareGraphicalSetup();
    tools::EnterQivFlash();
  } else {
    StartGraphicalSetup();
  }
  // StartGraphicalSetup reports through `entry.status`. After an error there is no start page, so
  // the loop must not begin.
  if (EFI_ERROR(entry.status)) return;
  if (platform::kEnterQivUpdate.ReadAs<uint8_t>().value_or(0) == 1) tools::EnterQivFlash();
  // Returns once the loop is stopped, as LeaveGraphicalSetup does for the Continue tile.
  CInputManager::Instance().RunEventLoop();
}

/// Holds the pictures, fonts and views for as long as setup is on the screen.
void RunOnDesktop(EFI_GRAPHICS_OUTPUT_PROTOCOL& display, platform::PointerDeviceProtocol& pointer) {
  auto* pictures = uefi::Locate<platform::ImageResourceProtocol>();
  if (pictures) pictures->OpenPackage(&GuiImagePackageGuid);
  LoadGuiFonts();
  CDesktop& desktop = CDesktop::Instance();
  entry.status = desktop.Open(&display);
  if (!EFI_ERROR(entry.status)) {
    desktop.GetTooltip()->SetColours(theme::kRaised, theme::kText);
    const PointerDeviceSource pointer_source(pointer, desktop.GetWidth(), desktop.GetHeight());
    BuildGraphicalSetup();
    ReleaseAllPages();
  }
  // Runs after a failed Open as well, and the fonts and pictures are given back on that path too.
  desktop.Close();
  ReleaseGuiFonts();
  if (pictures) pictures->ClosePackage(&GuiImagePackageGuid);
  ClearScreen(display);
}

void ResetMachine() {
  constexpr uint16_t kResetControlPort = 0xCF9;
  constexpr uint8_t kPowerCycleBit = 0x08;
  constexpr uint8_t kResetWithPowerCycle = 0x0E;
  engine::InvokeHook(engine::HOOK_SETUP_EXIT_RESET);
  // A power-cycle bit that is already set selects the port write, and 0x0E keeps that bit, 0x08,
  // set. Otherwise the firmware does a cold reset.
  if (platform::ReadPort8(kResetControlPort) & kPowerCycleBit) {
    platform::WritePort8(kResetControlPort, kResetWithPowerCycle);
  } else {
    gRT->ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
  }
}

EFI_STATUS RunGraphicalSetup() {
  auto* display = uefi::Locate<EFI_GRAPHICS_OUTPUT_PROTOCOL>();
  auto* pointer = uefi::Locate<platform::PointerDeviceProtocol>();
  // Checked before the mode changes, so a machine without a pointer service keeps its screen as it
  // was.
  if (!display || !pointer) return EFI_NOT_FOUND;
  SelectSetupGraphicsMode();

  // Clears what an earlier entry left, such as a parsed flag that would make StartGraphicalSetup
  // skip the build.
  entry = {};
  RunOnDesktop(*display, *pointer);
  // Also runs when a step after parsing has failed. It has to precede the reset, after which
  // nothing more is carried out.
  if (entry.setup_data_parsed) engine::EndSetupRun();
  if (engine::ResetOnExit) ResetMachine();
  return entry.status;
}

}  // namespace

void PrepareGraphicalSetup() {
  static bool prepared = false;
  // `prepared` is not reset, not even for a second entry into setup. When the update page comes
  // first, BuildSetupPages calls this again later and returns here, so the password is not asked
  // for twice.
  if (std::exchange(prepared, true)) return;
  engine::SignalEventGuid(platform::SetupEnteredSignal);
  engine::InvokeHook(engine::HOOK_SETUP_ENTRY, post::CheckPasswordAtSetupEntry);
  // The password prompt may have changed the mode, and has drawn over the picture.
  if (post_context.PostState == PostState::EnteringSetup ||
      post_context.PostState == PostState::InSetup)
    SelectSetupGraphicsMode();
  CScreen::Instance().AddDirtyRect(CScreen::Instance().GetRect());
  engine::SignalEventGuid(platform::SetupEnteredSignal);
  uefi::ReportStatusCodeValue(uefi::status_code::kSetupEntered);
}

void StartGraphicalSetup() {
  BoardItemControl = platform::ReadBoardItemControl().value_or(BoardItemControl);
  // The front page calls this too, and its page should not stay behind while the pages are built.
  if (entry.backdrop) SwitchToPage(*entry.backdrop);
  // Pressing the setup tile again finds the flag set and goes on to the start page. If parsing
  // itself failed, the flag is still false and a further call would try again.
  if (!entry.setup_data_parsed) entry.status = BuildSetupPages();
  engine::PageInfo* start_page = EFI_ERROR(entry.status) ? nullptr : FindStartPage();
  if (!start_page) {
    if (!EFI_ERROR(entry.status)) entry.status = EFI_NOT_FOUND;
    return LeaveGraphicalSetup();
  }
  // The frame comes first, then its page, and the dashboard last, so that the dashboard is the one
  // on view while the frame already has its page.
  ShowAdvancedFrame();
  ShowStartPage(*start_page);
  if (StartsOnDashboard()) ShowDashboard();
}

void LeaveGraphicalSetup() { CInputManager::Instance().StopEventLoop(); }

void ApplyCachedLanguage() {
  const std::string code = uefi::AsciiTextIn(engine::CachedVariable(engine::var::kLanguage));
  if (!code.empty() && code != engine::CurrentLanguage() && engine::SetCurrentLanguage(code))
    RefreshAllPageTexts();
}

void TakeUiLanguageSnapshot() {
  // Asking for the language fills the cache.
  engine::CurrentLanguage();
  UiLanguageSnapshot = engine::CurrentLanguageCache;
}

void CleanupGraphicalSetup() {
  if (auto* keypad = GetMousePointer(); keypad && keypad->active) keypad->Hide(keypad);
  // The exchange puts the snapshot in the cache and returns the old value. With `en-US` noted and
  // `fr-FR` in the cache the two differ, and the texts are refreshed; equal codes change nothing.
  if (std::exchange(engine::CurrentLanguageCache, UiLanguageSnapshot) != UiLanguageSnapshot)
    RefreshAllPageTexts();
}

}  // namespace gui

EFI_STATUS engine::front_end::EnterGraphicalSetup() {
  post::ClosePostKeyPollEvent();
  // Errors come back as a status, so the line that clears this flag is reached after a failed run
  // too.
  post_context.InSetupFromPost = true;
  tui::FillVersionString();
  const EFI_STATUS status = gui::RunGraphicalSetup();
  post_context.InSetupFromPost = false;
  return status;
}
