#include "utilities/profiles/settings_export.h"

#include <algorithm>

#include "engine/setup_data.h"
#include "gui/pages/forms/form_ids.h"
#include "uefi/format.h"
#include "utilities/changes/setting_text.h"

namespace utilities {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
/// Forms of the board whose settings stay out of the file.
constexpr uint16_t kUnexportedForms[] = {0,     10082, 10005, 10081, 10038, 10025, 10022,
                                         10023, 10024, 10259, 10275, 10026, 10027, 10500};

bool IsExported(const engine::PageInfo& page) {
  return gui::IsBoardPage(page) && !page.dynamic &&
         std::ranges::count(kUnexportedForms, page.form_id) == 0;
}

}  // namespace

std::u16string SettingsTextBuilder() {
  std::u16string lines;
  for (const engine::PageInfo& page : engine::Pages()) {
    if (!IsExported(page)) continue;
    for (const engine::ControlInfo* control : page.controls) {
      if (!IsPlainSetting(*control)) continue;
      if (const auto value = SettingValueText(*control))
        lines += uefi::Format(u"%s [%s]\r\n", SettingPrompt(*control), *value);
    }
  }
  return lines.empty() ? lines : kByteOrderMark + TimeStamp() + u"\r\n" + lines;
}

}  // namespace utilities
