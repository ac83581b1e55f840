#include "utilities/changes/change_log.h"

#include <algorithm>
#include <utility>

#include "engine/setup_data.h"
#include "gui/pages/tools.h"
#include "gui/pages/tree/show_page.h"
#include "platform/board_forms.h"
#include "uefi/format.h"
#include "uefi/status.h"
#include "uefi/text.h"
#include "utilities/changes/setting_text.h"

namespace utilities {
namespace {

constexpr size_t kLongestLine = 99;

constexpr EFI_GUID kLoggedFormSets[] = {platform::kBoardFormSetGuid,
                                        "B04535E3-3004-4946-9EB7-149428983053"_guid};
constexpr uint16_t kUnloggedForms[] = {10082, 10005, 10081, 10038, 10025,
                                       10022, 10023, 10024, 10259, 10275};
/// The one form that is logged although it hangs in the list of other drivers' form sets.
constexpr uint16_t kOverclockingForm = 0x7000;

engine::VariableCache EntryValueSnapshot;
/// The blocks that wait for the next save, as the variable holds them.
uefi::Bytes change_log;

bool IsLogged(const engine::PageInfo& page) {
  return page.handle && page.form_id != 0 && (!page.dynamic || page.form_id == kOverclockingForm) &&
         std::ranges::count(kLoggedFormSets, engine::FormSetGuidOf(page)) > 0 &&
         std::ranges::count(kUnloggedForms, page.form_id) == 0;
}

std::u16string Shortened(std::u16string line) {
  constexpr std::u16string_view kEllipsis = u"...";
  if (line.size() > kLongestLine)
    line.replace(kLongestLine - kEllipsis.size(), line.npos, kEllipsis);
  return line;
}

std::optional<std::u16string> ChangeLine(const engine::ControlInfo& control) {
  if (!IsPlainSetting(control)) return std::nullopt;
  const auto before = SettingValueText(control, EntryValueSnapshot);
  const auto now = SettingValueText(control);
  if (!before || !now || *before == *now) return std::nullopt;
  return Shortened(uefi::Format(u"%s [%s]->[%s]", SettingPrompt(control), *before, *now));
}

bool IsChangeLineListed(const ChangeLines& lines, const std::u16string& line) {
  return std::ranges::count(lines, line) > 0;
}

void AppendToLog(std::u16string_view line) {
  const uefi::Bytes bytes = uefi::TerminatedBytes(line);
  change_log.insert(change_log.end(), bytes.begin(), bytes.end());
}

}  // namespace

ChangeLines ChangeLogBuilder() {
  // A store that has arrived since the entry is compared with what it holds.
  EntryValueSnapshot.resize(engine::CurrentValues.size());

  ChangeLines lines;
  for (const engine::PageInfo& page : engine::Pages()) {
    if (!IsLogged(page)) continue;
    for (const engine::ControlInfo* control : page.controls) {
      const auto line = ChangeLine(*control);
      if (line && !IsChangeLineListed(lines, *line)) lines.push_back(*line);
    }
  }
  if (!lines.empty()) AppendToLog(TimeStamp());
  for (const std::u16string& line : lines) AppendToLog(line);
  return lines;
}

EFI_STATUS StoreChangeLog() {
  if (change_log.empty()) return EFI_SUCCESS;
  // A log that could not be written waits for the next save, which adds its own block.
  RETURN_IF_ERROR(kBiosEventLog.Write(change_log));
  change_log.clear();
  return EFI_SUCCESS;
}

ChangeLines ReadStoredChangeLog() {
  const uefi::Bytes stored = kBiosEventLog.Read().value_or({});
  ChangeLines lines;
  for (size_t offset = 0; offset < stored.size();) {
    std::u16string line = uefi::WideTextIn(uefi::ByteView(stored).subspan(offset));
    offset += (line.size() + 1) * sizeof(char16_t);
    if (!line.empty()) lines.push_back(Shortened(std::move(line)));
  }
  return lines;
}

}  // namespace utilities

void gui::tools::TakeEntryValueSnapshot() {
  // The values of the boot are compared with until the next boot, and the blocks built wait for
  // the next store, so a second entry lists what the first one changed.
  if (!utilities::EntryValueSnapshot.empty()) return;
  utilities::EntryValueSnapshot = engine::CurrentValues;
}
