#include "utilities/popups/quick_popups.h"

#include <algorithm>

#include "engine/hii_strings.h"
#include "engine/languages.h"
#include "engine/variable_cache.h"
#include "gui/pages/board/cached_settings.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/dialogs/boot_menu.h"
#include "gui/pages/frame/bars.h"
#include "gui/pages/graphical_setup.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "platform/led_settings.h"
#include "strings/driver.h"
#include "uefi/text.h"

namespace utilities {
namespace {

using gui::PageNode;
using gui::Property;
using platform::SetupLedData;

constexpr int kPopupWidth = gui::theme::Grid(20);
constexpr int kGapBelowButton = 3;

constexpr gui::PropertyNode kBackdrop[] = {Include(gui::look::kFullScreen),
                                           {Property::Background, gui::theme::kClear}};
constexpr gui::PropertyNode kPopupList[] = {Include(gui::look::kListBox),
                                            {Property::Width, kPopupWidth},
                                            {Property::CancelOnOutsideClick, true}};

/// Opens a list below the button. It closes before `choose` runs.
void ShowPopup(const PageNode& button, std::vector<std::u16string> rows, size_t current,
               void (*choose)(size_t row)) {
  if (!button.view) return;
  const gui::Rect anchor = button.view->GetRect();
  const int left = static_cast<int>(static_cast<float>(anchor.left) / gui::HorizontalScale);
  const int top = static_cast<int>(static_cast<float>(anchor.bottom) / gui::VerticalScale);

  const auto root = gui::Make<PageNode>(gui::WidgetTypeCode::Dialog, kBackdrop);
  PageNode& list = root->Add(gui::WidgetTypeCode::ListBox, kPopupList);
  list.AddStyle({{Property::X, std::min(left, gui::kDesignWidth - gui::kPageMargin - kPopupWidth)},
                 {Property::Y, top + kGapBelowButton}});
  list.ShowOptions([rows = std::move(rows)] { return rows; }, [current] { return current; });
  list.data.on_cancel = gui::ShowCurrentPage;
  list.data.on_activate = [choose](const gui::WidgetValue& row) {
    gui::ShowCurrentPage();
    choose(row.Number());
  };
  gui::ShowPage(*root);
}

void ChooseLedMode(size_t index) {
  auto* lighting = gui::CachedSettings<SetupLedData>();
  if (!lighting) return;
  lighting->while_running = lighting->while_asleep = static_cast<uint8_t>(index);
  gui::RefreshAllPageTexts();
}

}  // namespace

void LanguageListEvent(size_t index) {
  const auto number = static_cast<uint16_t>(index);
  engine::WriteControlNumber(engine::var::kLanguage, 0, number);
  engine::WriteControlValueQuiet(engine::var::kLanguage, 0, uefi::BytesOf(number));
  gui::ApplyCachedLanguage();
}

void OnLedKey() {
  const PageNode* button = gui::FindVyreButton(*gui::ShownPage());
  if (button && button->data.shown_state == gui::ControlState::Normal)
    gui::tools::ShowLedPopup(*button);
}

void OnBootMenuKey() {
  const auto switches = platform::ReadBoardItemControl();
  if (switches && switches->boot_menu_key && gui::ShownPage() == gui::Dashboard())
    gui::ShowBootMenu();
}

}  // namespace utilities

void gui::tools::ShowLanguagePopup(const PageNode& button) {
  std::vector<std::u16string> names;
  for (const engine::LanguageInfo& language : engine::Languages()) names.push_back(language.name);
  const std::string code = uefi::AsciiTextIn(engine::CachedVariable(engine::var::kLanguage));
  utilities::ShowPopup(button, std::move(names), engine::FindLanguage(code).value_or(0),
                       utilities::LanguageListEvent);
}

void gui::tools::ShowLedPopup(const PageNode& button) {
  const auto* lighting = CachedSettings<platform::SetupLedData>();
  if (!lighting) return;
  utilities::ShowPopup(button, {engine::OwnText(str::LedOff), engine::OwnText(str::LedOn)},
                       lighting->while_running == 1, utilities::ChooseLedMode);
}
