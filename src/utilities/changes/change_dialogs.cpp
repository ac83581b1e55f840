#include "utilities/changes/change_dialogs.h"

#include "engine/hii_strings.h"
#include "gui/pages/dashboard/dashboard.h"
#include "gui/pages/dialogs/dialog.h"
#include "gui/pages/page_looks.h"
#include "gui/pages/tools.h"
#include "strings/driver.h"
#include "utilities/changes/change_log.h"
#include "utilities/keys/save_settings.h"

namespace utilities {
namespace {

using gui::Dialog;
using gui::theme::Grid;

constexpr int kWidth = Grid(80);
constexpr int kListHeight = Grid(30);

ChangeLines OrNoChanges(ChangeLines lines) {
  if (lines.empty()) lines.push_back(engine::OwnText(str::NoChanges));
  return lines;
}

Dialog BuildChangesDialog(uint16_t title, uint16_t explanation, ChangeLines lines) {
  const std::u16string text = engine::OwnText(explanation);
  const int list_top = Dialog::MeasureText(text, kWidth) + Grid(2);

  Dialog dialog(engine::OwnText(title), kWidth, list_top + kListHeight);
  dialog.AddText(text, 0, list_top);
  dialog.AddList(gui::Rect::FromSize(0, list_top, kWidth, kListHeight), std::move(lines))
      .AddStyle({{gui::Property::FontSize, gui::theme::kSmallSize}});
  return dialog;
}

void OnSaveResetOk() {
  if (!SaveSettings()) return;
  // The settings are stored; the log waits for the next save rather than being lost in a reset.
  if (EFI_ERROR(StoreChangeLog())) {
    ShowSaveFailure();
    return;
  }
  LeaveSetupAndReset();
}

}  // namespace

ChangeLines PendingChangesListEvent() { return OrNoChanges(ChangeLogBuilder()); }

void ShowSaveResetDialog() {
  if (EFI_ERROR(gui::CommitDashboardChoices())) return ShowSaveFailure();
  Dialog dialog =
      BuildChangesDialog(str::SaveAndReset, str::AskSaveAndReset, PendingChangesListEvent());
  dialog.Show(&dialog.AddButtons({{str::Ok, OnSaveResetOk}, {str::Cancel}}));
}

}  // namespace utilities

void gui::tools::ShowLastModifiedDialog() {
  Dialog dialog =
      utilities::BuildChangesDialog(str::LastModifiedTitle, str::LastModifiedText,
                                    utilities::OrNoChanges(utilities::ReadStoredChangeLog()));
  dialog.AddButtons({{str::Cancel}});
  dialog.Show();
}
