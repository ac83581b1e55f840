#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

void AddAdvancedRows(BoardForms& forms) {
  forms.SubPage(SubForm::DriverHealth, str::DriverHealth, str::DriverHealthHelp);

  forms.SuppressIf(BoardForms::IsEmpty(List::OtherFormSets),
                   [&] { forms.Subtitle(str::OtherDrivers); });
  forms.LinkForEach(List::OtherFormSets);
}

void AddAdvancedSubForms(BoardForms& forms) {
  forms.Form(SubForm::DriverHealth, str::DriverHealth, [&] {
    forms.SuppressIf(!BoardForms::IsEmpty(List::HealthDrivers),
                     [&] { forms.Text(str::NoHealthDrivers); });
    forms.LinkForEach(List::HealthDrivers, SubForm::DeviceHealth, str::DriverHealthHelp);
  });
  forms.Form(SubForm::DeviceHealth, str::Devices, [&] {
    forms.LinkForEach(List::HealthEntries, BoardForms::kNoForm, str::HealthEntryHelp);
  });
}

}  // namespace board
