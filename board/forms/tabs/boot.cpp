#include "board/forms/tabs/tabs.h"
#include "strings/board.h"

namespace board {

using platform::SetupVariable;
using platform::ZebKwoSetup;

void AddBootRows(BoardForms& forms) {
  forms.CheckBox(store::kSetup[&SetupVariable::fast_boot], str::FastBoot, str::FastBootHelp);
  forms.CheckBox(store::kBrowser[&ZebKwoSetup::quiet_boot], str::BootLogo, str::BootLogoHelp)
      .Default(true)
      .ManufacturingDefault(false);
  forms.Numeric(store::kPostTimeout, str::PostDelay, str::PostDelayHelp).Range(0, 10).Default(3);

  forms.Subtitle(str::BootPriorities);
  forms.ChoiceForEach(List::BootOptions, store::kBootOrder, str::BootOptionNumber,
                      str::BootOptionHelp);

  forms.Subtitle(str::BootOverride);
  forms.LinkForEach(List::BootEntries, BoardForms::kNoForm, str::BootOverrideHelp);
}

}  // namespace board
